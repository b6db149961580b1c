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

  Label1 = new QLabel(QStringLiteral("Scegliere una lingua / Choose a language"), this);
  Option1[0] = new QRadioButton(QStringLiteral("Italiano"), this);
  Option1[1] = new QRadioButton(QStringLiteral("English"), this);
  Option1[0]->setObjectName(QStringLiteral("Option1_0"));
  Option1[1]->setObjectName(QStringLiteral("Option1_1"));
  CommOK = new QPushButton(QStringLiteral("&OK"), this);
  CommOK->setObjectName(QStringLiteral("CommOK"));
  CommOK->setAutoDefault(false);
  CommOK->setDefault(true);  // Return works as OK

  auto* gruppo = new QButtonGroup(this);
  gruppo->addButton(Option1[0], 0);
  gruppo->addButton(Option1[1], 1);
  connect(gruppo, &QButtonGroup::idClicked, this, [this](int i) { Option1_Click(i); });
  connect(CommOK, &QPushButton::clicked, this, [this] { CommOK_Click(); });

  auto* opzioni = new QVBoxLayout;
  opzioni->addWidget(Option1[0]);
  opzioni->addWidget(Option1[1]);
  auto* riga = new QHBoxLayout;
  riga->addLayout(opzioni);
  riga->addStretch();
  riga->addWidget(CommOK, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(riga);
}

void frmLingua::Option1_Click(int indice) { lingua_ = indice == 0 ? 1 : 2; }

void frmLingua::CommOK_Click() {
  if (lingua_ == 0) return;
  confermata_ = true;
  accept();
}

void frmLingua::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

int frmLingua::Chiedi(QWidget* genitore) {
  frmLingua dlg(genitore);
  dlg.exec();
  return dlg.Scelta();
}

}  // namespace vuded
