#pragma once
// The folder that holds the program's fixed files (settings "Vuded21.ini", instance "VorqBv10",
// database "i5DBArr"): $VUDED21_SYSDIR when set, else $XDG_CONFIG_HOME/vuded21, else
// ~/.config/vuded21. Created when missing.
#include <string>

namespace vuded {

// The folder's path, without a trailing separator. Throws FileError when it cannot be created.
std::string CartellaSistema();

// path of a fixed file in the system folder.
std::string PathSistema(const std::string& nomeFile);

inline constexpr const char* kNomeFileConfig = "Vuded21.ini";
inline constexpr const char* kNomeFileIstanza = "VorqBv10";
inline constexpr const char* kNomeFileDB = "i5DBArr";

}  // namespace vuded
