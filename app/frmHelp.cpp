/*
 * Shows the guide's text in a child window holding one read-only-style text box. The text uses
 * Courier New 10 with no wrapping and fills the window. Dimensione gives the designed size in
 * twips from the main window's height. LarghezzaRighe measures the pixel width that the longest
 * line needs.
 */
#include "app/frmHelp.h"

#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace vuded {

frmHelp::frmHelp(const QString& testo, const QString& caption, QWidget* genitore) : QWidget(genitore) {
  setObjectName("frmHelp");
  setWindowTitle(caption);
  TestoGuida = new QPlainTextEdit(this);
  TestoGuida->setObjectName("TestoGuida");
  QFont carattere("Courier New", 10);
  carattere.setStyleHint(QFont::Monospace);
  TestoGuida->setFont(carattere);
  // No wrapping, so each guide line is one on-screen line and LarghezzaRighe can measure lines as
  // split on '\n'.
  TestoGuida->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString t = testo;
  // CR LF pairs become LF, so no line keeps a trailing '\r' in view or in the width measured
  // later.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  TestoGuida->setPlainText(t);
  // The text box fills the window and follows its size.
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(TestoGuida);
}

QSize frmHelp::Dimensione(int altezzaMainTwips, int altezzaBarraTwips, int twipsPixY) {
  // 12 twips per pixel is taken as large fonts. With 15: main 9000, bar 300 gives height 9000 -
  // 300 - 750 = 7950 and width 9600; with 12 it gives 8000 and 8800. A negative height is clamped
  // to 0.
  const bool caratteriGrandi = twipsPixY == 12;
  const int altezza = altezzaMainTwips - altezzaBarraTwips - (caratteriGrandi ? 700 : 750);
  return QSize(caratteriGrandi ? 8800 : 9600, std::max(0, altezza));
}

int frmHelp::LarghezzaRighe() const {
  const QFontMetrics fm(TestoGuida->font());
  int riga = 0;
  for (const QString& r : TestoGuida->toPlainText().split(QLatin1Char('\n')))
    riga = std::max(riga, fm.horizontalAdvance(r));
  // The longest line is padded by the document margin on both sides, the frame on both sides, the
  // scroll bar's width and one average character as slack.
  const int margine = static_cast<int>(2 * TestoGuida->document()->documentMargin());
  const int barra = TestoGuida->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TestoGuida);
  return riga + margine + 2 * TestoGuida->frameWidth() + barra + fm.averageCharWidth();
}

}  // namespace vuded
