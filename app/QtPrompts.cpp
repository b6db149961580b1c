#include "app/QtPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

namespace vuded {

namespace {

QString DaUtf8(const std::string& s) {
  QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

struct Disposizione {
  QMessageBox::StandardButtons pulsanti;
  QMessageBox::StandardButton predefinito;  // the first button, as in the classic boxes
  int chiuso;                               // answer when the box is closed without a button
};

Disposizione DisposizioneDi(Pulsanti p) {
  switch (p) {
    case Pulsanti::SiNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, RispostaNo};
    case Pulsanti::SiNoAnnulla:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, RispostaAnnulla};
    case Pulsanti::RiprovaAnnulla:
      return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, RispostaAnnulla};
    case Pulsanti::Ok:
    default:
      return {QMessageBox::Ok, QMessageBox::Ok, RispostaOk};
  }
}

}  // namespace

QtPrompts::QtPrompts(QWidget* genitore) : genitore_(genitore) {}

QtPrompts::~QtPrompts() {
  if (clessidra_) QApplication::restoreOverrideCursor();
}

void QtPrompts::ImpostaGenitore(QWidget* genitore) { genitore_ = genitore; }

void QtPrompts::ImpostaEtichettaStato(QLabel* etichetta) {
  etichetta_ = etichetta;
  if (etichetta) etichetta->setTextFormat(Qt::PlainText);
}

int QtPrompts::Mostra(Pulsanti pulsanti, const std::string& titolo, const std::string& testo) {
  const Disposizione d = DisposizioneDi(pulsanti);
  QMessageBox box(QMessageBox::Warning, DaUtf8(titolo), DaUtf8(testo), d.pulsanti, genitore_.data());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(d.predefinito);
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return RispostaOk;
    case QMessageBox::Yes: return RispostaSi;
    case QMessageBox::No: return RispostaNo;
    case QMessageBox::Cancel: return RispostaAnnulla;
    case QMessageBox::Retry: return RispostaRiprova;
    default: return d.chiuso;
  }
}

void QtPrompts::BarraStato(const std::string& testo, bool clessidra) {
  if (etichetta_) etichetta_->setText(DaUtf8(testo));
  if (clessidra && !clessidra_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clessidra_ = true;
  } else if (!clessidra && clessidra_) {
    QApplication::restoreOverrideCursor();
    clessidra_ = false;
  }
}

}  // namespace vuded
