/*
 * Shows a notice in a dialog: plain, word-wrapped text over a centred Close button. Form_Load fits
 * the dialog to its text and then centres it on a given window. The centring is worked out in
 * twips through Centro and converted back to pixels for the move.
 */
#include "app/frmAvviso2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Twips.h"

namespace vuded {

frmAvviso2::frmAvviso2(QWidget* genitore) : QDialog(genitore) {
  setObjectName("frmAvviso2");
  setWindowTitle(QStringLiteral("i5 Plinvar"));
  EtichettaAvviso = new QLabel(this);
  EtichettaAvviso->setObjectName("EtichettaAvviso");
  // Plain text, so that text taken from a file is never read as rich-text markup.
  EtichettaAvviso->setTextFormat(Qt::PlainText);
  EtichettaAvviso->setWordWrap(true);
  CommClose = new QPushButton(QStringLiteral("&Close"), this);
  CommClose->setObjectName("CommClose");
  CommClose->setDefault(true);
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(EtichettaAvviso, 1);
  auto* riga = new QHBoxLayout;
  riga->addStretch(1);
  riga->addWidget(CommClose);
  riga->addStretch(1);
  colonna->addLayout(riga);
}

QPoint frmAvviso2::Centro(const QSize& principale, const QSize& propria) {
  // Integer halves are taken before subtracting. For example, main 9000 x 6000 and own 3001 x 2000
  // give left 4500 - 1500 = 3000 and top 3000 - 1000 = 2000. A window larger than the main one
  // gets negative values and sits above or left of it.
  return QPoint(principale.width() / 2 - propria.width() / 2, principale.height() / 2 - propria.height() / 2);
}

void frmAvviso2::Form_Load(const QWidget* principale) {
  // Sizing comes first so that frameGeometry reports the size fitted to the text. With no
  // principale, the dialog stays where Qt places it.
  adjustSize();
  if (!principale) return;
  const QSize mainTwips(PixelATwips(principale->frameGeometry().width()), PixelATwips(principale->frameGeometry().height()));
  const QSize propriaTwips(PixelATwips(frameGeometry().width()), PixelATwips(frameGeometry().height()));
  const QPoint p = Centro(mainTwips, propriaTwips);
  const QPoint origine = principale->frameGeometry().topLeft();
  // The twips offset, converted to pixels, is added to principale's frame corner.
  move(origine + QPoint(TwipsAPixel(p.x()), TwipsAPixel(p.y())));
}

void frmAvviso2::CommClose_Click() { close(); }

}  // namespace vuded
