#pragma once
// The user guide: a child window with one text box showing the guide's text.
#include <QSize>
#include <QString>
#include <QWidget>

class QPlainTextEdit;

namespace vuded {

class frmHelp : public QWidget {
  Q_OBJECT
 public:
  // testo: the guide's text; caption: the window caption.
  frmHelp(const QString& testo, const QString& caption, QWidget* genitore = nullptr);

  QPlainTextEdit* TestoGuida;

  // The window's size in twips (width, height) from the main window's height and its status
  // line's height: height = main - status line - 750 (- 700 with large fonts), width 9600 (8800).
  static QSize Dimensione(int altezzaMainTwips, int altezzaBarraTwips, int twipsPixY);

  // The width (pixels) the window needs to show its longest line whole beside the vertical
  // scroll bar.
  int LarghezzaRighe() const;
};

}  // namespace vuded
