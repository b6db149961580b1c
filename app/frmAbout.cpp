/*
 * Builds the About child window, whose title is bold and 4 points larger than the default font,
 * with a version line and OK as the default button. Form_Load places it and fills its texts, and
 * OK closes it. Every close passes through Form_Unload, which reports the closing to the main
 * window.
 */
#include "app/frmAbout.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/frmMain.h"

namespace vuded {

frmAbout::frmAbout(frmMain& main, QWidget* genitore) : QWidget(genitore), main_(main) {
  setObjectName("frmAbout");
  lblTitle = new QLabel(this);
  lblTitle->setObjectName("lblTitle");
  lblVersion = new QLabel(this);
  lblVersion->setObjectName("lblVersion");
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  QFont grande = lblTitle->font();
  grande.setPointSize(grande.pointSize() + 4);
  grande.setBold(true);
  lblTitle->setFont(grande);
  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(lblTitle);
  colonna->addWidget(lblVersion);
  colonna->addStretch(1);
  auto* riga = new QHBoxLayout();
  riga->addStretch(1);
  riga->addWidget(cmdOK);
  colonna->addLayout(riga);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() {
  // Only a window hosted in a QMdiSubWindow is moved, and the corner is the MDI area's, so this
  // runs after the window has been put into its frame.
  if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget())) s->move(0, 0);
  main_.NotificaSenzaTag(EventoFinestra::Caricata, kKindAbout);
  Messaggi& msg = main_.sys.msg;
  setWindowTitle(QString::fromStdString(msg.Testo(30)));
  lblTitle->setText(QString::fromStdString(msg.Testo(32)));
  lblVersion->setText(QString::fromStdString(msg.Testo(31)));
}

void frmAbout::cmdOK_Click() {
  // Closing the sub-window removes the frame as well; outside an MDI area the widget closes
  // itself.
  if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget()))
    s->close();
  else
    close();
}

void frmAbout::Form_Unload() {
  // scaricata_ lets the Scaricata notice go out once however many close events reach the widget,
  // so the main window's counts and menus are not updated twice.
  if (scaricata_) return;
  scaricata_ = true;
  main_.NotificaSenzaTag(EventoFinestra::Scaricata, kKindAbout);
}

void frmAbout::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

}  // namespace vuded
