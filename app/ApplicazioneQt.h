#pragma once
// What the program sets on the Qt application itself: its name (the title a box without a
// title of its own shows), and Qt's own texts (the buttons of the standard boxes, the file
// dialog and its notices) in the chosen language.
#include <QString>

namespace vuded {

inline constexpr const char* kNomeApplicazione = "Vuded21";

// The application's name as the window system shows it.
void ImpostaNomeApplicazione();

// Qt's own texts in lingua (1 Italian, 2 English); dir: the folder of Qt's translation files
// (empty: the one Qt was installed with). Returns true when Qt's Italian texts were loaded;
// English needs none (Qt's texts are English) and removes texts loaded before.
bool CaricaTraduzioniQt(int lingua, const QString& dir = QString());

}  // namespace vuded
