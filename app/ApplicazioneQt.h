#pragma once
// What the program sets on the Qt application itself: its name (the title a box without a
// title of its own shows), its icon, and Qt's own texts (the buttons of the standard boxes, the
// file dialog and its notices) in the chosen language.
#include <QIcon>
#include <QString>

namespace vuded {

inline constexpr const char* kNomeApplicazione = "Vuded21";

// The application's name as the window system shows it.
void ImpostaNomeApplicazione();

// The program's icon, a stylised keyboard drawn from the resource ":/icone/vuded21.svg".
QIcon IconaProgramma();

// The program's icon on every window: the main window, its child windows (their frames take it
// when they are made, so this comes before the first window) and the dialogs.
void ImpostaIconaApplicazione();

// Qt's own texts in lingua (1 Italian, 2 English); dir: the folder of Qt's translation files
// (empty: the one Qt was installed with). Returns true when Qt's Italian texts were loaded;
// English needs none (Qt's texts are English) and removes texts loaded before.
bool CaricaTraduzioniQt(int lingua, const QString& dir = QString());

}  // namespace vuded
