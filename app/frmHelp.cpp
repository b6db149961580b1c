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
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  QFont carattere("Courier New", 10);
  carattere.setStyleHint(QFont::Monospace);
  Text1->setFont(carattere);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text1->setPlainText(t);
  // The text box fills the window and follows its size.
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Text1);
}

QSize frmHelp::Dimensione(int altezzaMainTwips, int altezzaBarraTwips, int twipsPixY) {
  const bool caratteriGrandi = twipsPixY == 12;
  const int altezza = altezzaMainTwips - altezzaBarraTwips - (caratteriGrandi ? 700 : 750);
  return QSize(caratteriGrandi ? 8800 : 9600, std::max(0, altezza));
}

int frmHelp::LarghezzaRighe() const {
  const QFontMetrics fm(Text1->font());
  int riga = 0;
  for (const QString& r : Text1->toPlainText().split(QLatin1Char('\n'))) riga = std::max(riga, fm.horizontalAdvance(r));
  const int margine = static_cast<int>(2 * Text1->document()->documentMargin());
  const int barra = Text1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Text1);
  return riga + margine + 2 * Text1->frameWidth() + barra + fm.averageCharWidth();
}

}  // namespace vuded
