#include "app/BarraStato.h"

#include <QLabel>
#include <algorithm>

#include "app/frmMain.h"
#include "core/messages/Messaggi.h"
#include "shell/NomiStrumento.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

// The highest status code there is.
constexpr int kMaxCodiceStato = 40;

// The name the main window puts into its own status texts.
constexpr const char* kNomeCampione = "i5DBArr";

// The status code of the late-cycle warning shown beside the bytes left of a send, and the count
// measured there: seven digits, more bytes than every window's Load All queued at once.
constexpr int kStatoXrun = 11;
constexpr const char* kByteCampione = "8888888";

QStringList NomiDaTabella(const std::string& tabella) {
  QStringList nomi;
  for (std::size_t k = 0; k + kLunNome <= tabella.size(); k += kLunNome)
    nomi << Latin1(tabella.substr(k, kLunNome)).trimmed();
  return nomi;
}

}  // namespace

TestiBarraStato TestiPossibili(const Messaggi& msg) {
  TestiBarraStato t;
  t.versione << "i5 Plinvar v 2.1 - 2000";
  for (int modo = 0; modo <= 2; ++modo) t.modo << QString::fromStdString(TestoModo(modo));
  for (int codice = 1; codice <= kMaxCodiceStato; ++codice)
    if (IdStato(codice) != 0)
      t.stato << QString::fromStdString(ApplicaInserto(msg.Testo(IdStato(codice)), kNomeCampione));
  t.stato << QString::fromStdString(ApplicaInserto(msg.TestoInvioConAvviso(kStatoXrun), kByteCampione));
  t.ultimoStile << ".sty";
  const NomiStrumento nomi = CostruisciNomiStrumento();
  QStringList nomi10;
  for (const std::string& banca : nomi.ProgramNames) nomi10 << NomiDaTabella(banca);
  nomi10 << NomiDaTabella(nomi.DrumKitNames);
  for (const std::string& stile : nomi.StyleNames) nomi10 << NomiDaTabella(stile);
  t.arrInviato = nomi10;
  t.programInviato = nomi10;
  return t;
}

int LarghezzaPerTesti(const QLabel& label, const QStringList& testi, int caratteriNome) {
  // Qt's own measure of a label showing the text (frame, indent and margin included), taken on a
  // label drawn like this one.
  QLabel prova;
  prova.setFont(label.font());
  prova.setFrameStyle(label.frameStyle());
  prova.setLineWidth(label.lineWidth());
  prova.setIndent(label.indent());
  prova.setMargin(label.margin());
  prova.setTextFormat(Qt::PlainText);
  const int nome = caratteriNome * label.fontMetrics().averageCharWidth();
  int larghezza = 0;
  for (const QString& s : testi) {
    prova.setText(s);
    larghezza = std::max(larghezza, prova.sizeHint().width() + nome);
  }
  return larghezza;
}

}  // namespace vuded
