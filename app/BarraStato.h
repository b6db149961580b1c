#pragma once
// The widths of the status line's labels: each label as wide as the longest text it can show, in
// the font it is drawn with.
#include <QStringList>

class QLabel;

namespace vuded {

class Messaggi;

// What each label can show:
//   versione the fixed text; modo the three mode texts; stato every status text in the current
//   language (a name put into one measured as "i5DBArr", the name the main window puts there) and
//   the bytes left of a send with the late-cycle warning beside them (a count of seven digits);
//   ultimoStile a style file name (24 characters at most) with ".sty"; arrInviato and
//   programInviato a name of 10 characters, measured on the instrument's own program, drum-kit and
//   style names.
struct TestiBarraStato {
  QStringList versione, modo, stato, ultimoStile, arrInviato, programInviato;
};
TestiBarraStato TestiPossibili(const Messaggi& msg);

// The width in pixels that label needs to show each of testi whole (frame and indent included),
// each after a name of caratteriNome characters of the font's average width.
int LarghezzaPerTesti(const QLabel& label, const QStringList& testi, int caratteriNome = 0);

}  // namespace vuded
