# The layers of the source tree, checked on every include line:
#   core/                      includes only core/
#   shell/                     includes core/ and shell/
#   arrangements/, programs/   include core/, shell/ and their own folder
#   app/                       the top: includes any of them
# A file that includes a folder its layer may not reach is named with the line, and the script
# ends with a failure. Usage: cmake -DSORGENTI=<source tree> -P ControllaStrati.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SORGENTI OR NOT IS_DIRECTORY "${SORGENTI}/core")
  message(FATAL_ERROR "SORGENTI must name the source tree (got '${SORGENTI}')")
endif()

set(progetto app shell arrangements programs core tests tools bench)
set(ammessi_core core)
set(ammessi_shell core shell)
set(ammessi_arrangements core shell arrangements)
set(ammessi_programs core shell programs)

set(violazioni 0)
set(controllati 0)
foreach(strato core shell arrangements programs)
  file(GLOB_RECURSE sorgenti "${SORGENTI}/${strato}/*.h" "${SORGENTI}/${strato}/*.hpp"
       "${SORGENTI}/${strato}/*.cpp" "${SORGENTI}/${strato}/*.cc")
  foreach(f ${sorgenti})
    math(EXPR controllati "${controllati} + 1")
    file(STRINGS "${f}" righe REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
    foreach(riga ${righe})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_]+)/.*$" "\\1" cartella "${riga}")
      list(FIND progetto "${cartella}" delProgetto)
      if(delProgetto LESS 0)
        continue()  # a library's own folder (QtWidgets/..., gtest/..., alsa/...)
      endif()
      list(FIND ammessi_${strato} "${cartella}" ammesso)
      if(ammesso LESS 0)
        file(RELATIVE_PATH nome "${SORGENTI}" "${f}")
        string(STRIP "${riga}" riga)
        message(NOTICE "${nome}: ${strato}/ may not include ${cartella}/: ${riga}")
        math(EXPR violazioni "${violazioni} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(controllati EQUAL 0)
  message(FATAL_ERROR "no source file found under ${SORGENTI}")
endif()
if(violazioni GREATER 0)
  message(FATAL_ERROR "${violazioni} include(s) across the layers")
endif()
message(STATUS "${controllati} files, every include within its layer")
