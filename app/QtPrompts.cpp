#include "app/QtPrompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include "app/frmAvviso2.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

// Room for a box's frame around its title: its icon and its buttons.
constexpr int kMargineTitolo = 120;

// A message text of the program (UTF-8, with file names and data names in it), its line breaks
// as Qt shows them.
QString Testo(const std::string& s) {
  QString q = TestoMisto(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

// A message text with a name of the system's data in place of its first "_".
QString TestoConNome(const std::string& testo, const std::string& nome) {
  const std::size_t pos = testo.find('_');
  if (pos == std::string::npos) return Testo(testo);
  return Testo(testo.substr(0, pos)) + TestoMisto(nome) + Testo(testo.substr(pos + 1));
}

struct Disposizione {
  QMessageBox::StandardButtons pulsanti;
  QMessageBox::StandardButton predefinito;  // the first button, as in the classic boxes
  int chiuso;                               // answer when the box is closed without a button
};

// A Yes/No question has no way out but its two buttons: Escape and the window frame do nothing
// (otherwise a stray Escape would answer No and, say, drop unsaved changes).
class Box : public QMessageBox {
 public:
  Box(QMessageBox::Icon icona, const QString& titolo, const QString& testo, QMessageBox::StandardButtons pulsanti,
      QWidget* genitore, bool soloPulsanti)
      : QMessageBox(icona, titolo, testo, pulsanti, genitore), soloPulsanti_(soloPulsanti) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (soloPulsanti_ && e->matches(QKeySequence::Cancel)) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (soloPulsanti_) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }

 private:
  bool soloPulsanti_;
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
  return MostraBox(pulsanti, titolo, Testo(testo));
}

int QtPrompts::MostraConNome(Pulsanti pulsanti, const std::string& titolo, const std::string& testo,
                             const std::string& nome) {
  return MostraBox(pulsanti, titolo, TestoConNome(testo, nome));
}

int QtPrompts::MostraBox(Pulsanti pulsanti, const std::string& titolo, const QString& testo) {
  const Disposizione d = DisposizioneDi(pulsanti);
  // The title is a caption or a file name: the file system's bytes beside data names.
  Box box(QMessageBox::Warning, TestoMisto(titolo), testo, d.pulsanti, genitore_.data(), pulsanti == Pulsanti::SiNo);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(d.predefinito);
  // The window system cuts a title wider than its box ("Apert... i5ArrA"): the box is at least as
  // wide as its title and the frame's own buttons beside it.
  if (auto* griglia = qobject_cast<QGridLayout*>(box.layout())) {
    QFont grassetto = box.font();
    grassetto.setBold(true);
    const int larghezza = QFontMetrics(grassetto).horizontalAdvance(box.windowTitle()) + kMargineTitolo;
    griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), griglia->rowCount(), 0,
                     1, griglia->columnCount());
  }
  // The wait pointer belongs to the main window's work, not to the box that waits for a click.
  if (clessidra_) QApplication::restoreOverrideCursor();
  box.exec();
  if (clessidra_) QApplication::setOverrideCursor(Qt::WaitCursor);
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return RispostaOk;
    case QMessageBox::Yes: return RispostaSi;
    case QMessageBox::No: return RispostaNo;
    case QMessageBox::Cancel: return RispostaAnnulla;
    case QMessageBox::Retry: return RispostaRiprova;
    default: return d.chiuso;
  }
}

void QtPrompts::BarraStato(const std::string& testo, bool clessidra) { MostraStato(Testo(testo), clessidra); }

void QtPrompts::BarraStatoConNome(const std::string& testo, const std::string& nome, bool clessidra) {
  MostraStato(TestoConNome(testo, nome), clessidra);
}

void QtPrompts::MostraStato(const QString& testo, bool clessidra) {
  if (etichetta_) etichetta_->setText(testo);
  if (clessidra && !clessidra_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clessidra_ = true;
  } else if (!clessidra && clessidra_) {
    QApplication::restoreOverrideCursor();
    clessidra_ = false;
  }
}

void QtPrompts::MostraAvviso(const std::string& titolo, const std::string& testo) {
  // The title line names the file; the text says what is wrong with it.
  frmAvviso2 avviso(genitore_);
  avviso.EtichettaAvviso->setText(TestoMisto(titolo) + QStringLiteral("\n") + Testo(testo));
  avviso.Form_Load(genitore_ ? genitore_->window() : nullptr);
  avviso.exec();
}

}  // namespace vuded
