# The layer check itself: a small tree with one include across the layers in each of core/,
# shell/ and programs/ must fail and name exactly those three lines; the same tree without them
# must pass. Usage: cmake -DCONTROLLO=<ControllaStrati.cmake> -DDIR=<scratch folder> -P ProvaControllo.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${DIR}")
file(WRITE "${DIR}/core/files/A.h" "#pragma once\n#include <string>\n#include \"core/files/B.h\"\n")
file(WRITE "${DIR}/shell/Stato.h" "#pragma once\n#include \"core/files/A.h\"\n")
file(WRITE "${DIR}/arrangements/Lista.cpp"
     "#include <QtWidgets/QListWidget>\n#include \"arrangements/Lista.h\"\n#include \"shell/Stato.h\"\n")
file(WRITE "${DIR}/programs/Banca.cpp" "#include \"programs/Banca.h\"\n#include \"core/files/A.h\"\n")
file(WRITE "${DIR}/app/Main.cpp" "#include \"arrangements/Lista.h\"\n#include \"programs/Banca.h\"\n")

function(esegui esito uscita)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSORGENTI=${DIR} -P ${CONTROLLO}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${esito} ${rc} PARENT_SCOPE)
  set(${uscita} "${out}${err}" PARENT_SCOPE)
endfunction()

# Clean: passes.
esegui(rc testo)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a clean tree was refused:\n${testo}")
endif()

# Three includes across the layers.
file(APPEND "${DIR}/core/files/A.h" "#include \"shell/Stato.h\"\n")
file(APPEND "${DIR}/shell/Stato.h" "#  include <app/frmMain.h>\n")
file(APPEND "${DIR}/programs/Banca.cpp" "#include \"arrangements/Lista.h\"\n")
esegui(rc testo)
if(rc EQUAL 0)
  message(FATAL_ERROR "includes across the layers were not refused:\n${testo}")
endif()
foreach(atteso
    "core/files/A.h: core/ may not include shell/: #include \"shell/Stato.h\""
    "shell/Stato.h: shell/ may not include app/: #  include <app/frmMain.h>"
    "programs/Banca.cpp: programs/ may not include arrangements/: #include \"arrangements/Lista.h\""
    "3 include(s) across the layers")
  string(FIND "${testo}" "${atteso}" pos)
  if(pos LESS 0)
    message(FATAL_ERROR "missing from the report: ${atteso}\n---\n${testo}")
  endif()
endforeach()
foreach(assente "Lista.cpp:" "Main.cpp:")
  string(FIND "${testo}" "${assente}" pos)
  if(NOT pos LESS 0)
    message(FATAL_ERROR "an allowed include was reported (${assente})\n---\n${testo}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
