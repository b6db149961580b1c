/*
 * Asks for the language in a modal dialog with two options and OK. A click on an option stores 1
 * for Italian or 2 for English. OK is ignored until an option has been clicked; after that it
 * marks the choice confirmed and accepts. Escape is swallowed, so the dialog can also end through
 * its window frame, which leaves the choice unconfirmed. Chiedi runs the dialog and returns the
 * confirmed language, or 0.
 */
#include "app/frmLingua.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vuded {

frmLingua::frmLingua(QWidget* genitore) : QDialog(genitore) {
  setWindowTitle(QStringLiteral("Vuded21 Plinvar v 2.1"));
  setModal(true);

  EtichettaScelta = new QLabel(QStringLiteral("Scegliere una lingua / Choose a language"), this);
  SceltaLingua[0] = new QRadioButton(QStringLiteral("Italiano"), this);
  SceltaLingua[1] = new QRadioButton(QStringLiteral("English"), this);
  SceltaLingua[0]->setObjectName(QStringLiteral("SceltaLingua_0"));
  SceltaLingua[1]->setObjectName(QStringLiteral("SceltaLingua_1"));
  CommOK = new QPushButton(QStringLiteral("&OK"), this);
  CommOK->setObjectName(QStringLiteral("CommOK"));
  // Return presses OK wherever the focus is, and with no option clicked yet that does nothing.
  CommOK->setAutoDefault(false);
  CommOK->setDefault(true);  // Return works as OK

  // The IDs are the option indices; SceltaLingua_Click maps them to language numbers.
  auto* gruppo = new QButtonGroup(this);
  gruppo->addButton(SceltaLingua[0], 0);
  gruppo->addButton(SceltaLingua[1], 1);
  // Only a click sets the language. No option starts checked, so pressing OK at once keeps the
  // dialog open.
  connect(gruppo, &QButtonGroup::idClicked, this, [this](int i) { SceltaLingua_Click(i); });
  connect(CommOK, &QPushButton::clicked, this, [this] { CommOK_Click(); });

  auto* opzioni = new QVBoxLayout;
  opzioni->addWidget(SceltaLingua[0]);
  opzioni->addWidget(SceltaLingua[1]);
  auto* riga = new QHBoxLayout;
  riga->addLayout(opzioni);
  riga->addStretch();
  riga->addWidget(CommOK, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EtichettaScelta);
  layout->addLayout(riga);
}

// Index 0 maps to 1 (Italian) and any other index to 2 (English); this matches the Lingua values
// that frmMain checks.
void frmLingua::SceltaLingua_Click(int indice) { lingua_ = indice == 0 ? 1 : 2; }

void frmLingua::CommOK_Click() {
  // 0 means no option has been clicked: OK leaves the dialog open.
  if (lingua_ == 0) return;
  confermata_ = true;
  accept();
}

void frmLingua::keyPressEvent(QKeyEvent* e) {
  // The Cancel key sequence is consumed here so QDialog never rejects on Escape; every other key,
  // Return included, gets the normal handling.
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

int frmLingua::Chiedi(QWidget* genitore) {
  // The dialog lives on the stack for the modal run. The exec result is not used: Scelta alone
  // decides, so a frame close returns 0.
  frmLingua dlg(genitore);
  dlg.exec();
  return dlg.Scelta();
}

}  // namespace vuded
