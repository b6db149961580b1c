#include "arrangements/frmArrNew.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "arrangements/FinestraListaArr.h"
#include "arrangements/ListaArr.h"
#include "arrangements/ListaColonne.h"
#include "arrangements/RecArr.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileSty.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/files/UltimoSty.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kNumFinestre = 10;
constexpr int kStatoStyle = 2;     // "Loading Styles"
constexpr int kStatoArr = 3;       // "Loading Arrangement"
constexpr int kDomandaSalva = 1;   // "The file has changed" / "Save changes ?"
constexpr int kTestoChiudi = 8;    // "&Close"
constexpr int kTestoInterno = 98;  // "Internal"
constexpr int kTastoCanc = 46;     // Delete
constexpr int kLenNomeUltimoSty = 24;
constexpr int kLarghezzaFonte = 1100;  // twips: "Internal" / "Interno"

// The 64 records of the file in the image (all of them, one dump).
const int kPrimaPosArr = WinImage::PosRecArr(0);
const int kUltimaPosArr = WinImage::PosRecArr(kNumArrangement - 1) + kLenRecArr - 1;

bool NumeroValido(int n) { return n >= 1 && n <= kNumFinestre; }

}  // namespace

QMdiSubWindow* frmArrNew::Mostra(FinestraPrincipale& main, CreaDialogoSalva dialogo) {
  Sistema& sys = main.sys;
  const int n = sys.fin.NewArrIndex;
  if (!NumeroValido(n)) return nullptr;
  auto* finestra = new frmArrNew(sys, main, std::move(dialogo));
  return InserisciFinestraArr(main, sys.fin.FormArrNew[static_cast<std::size_t>(n)], finestra,
                              [finestra] { finestra->Form_Load(); });
}

frmArrNew::frmArrNew(Sistema& sys, FinestraPrincipale& main, CreaDialogoSalva dialogo, QWidget* parent)
    : QWidget(parent),
      ListaArr(new ListaColonne(kColonneListaArr, this)),
      ComboStili(new QComboBox(this)),
      TestoSorgentePcg(new QLineEdit(this)),
      CommArrPlay(new QPushButton("&ARR PLAY", this)),
      CommLoad(new QPushButton("&Load Arr", this)),
      CommLS(new QPushButton("Load &Styles", this)),
      CommClose(new QPushButton(this)),
      sys_(sys),
      main_(main),
      dialogo_(std::move(dialogo)),
      passiClick_(*(TimerSelezione = TimerFinestra(this, "TimerSelezione")), [this] { ListaArr_Click(); }),
      passiLoad_(*(TimerLoadArr = TimerFinestra(this, "TimerLoadArr")), [this] { CommLoad_Click(); }),
      passiStili_(*(TimerLoadStyles = TimerFinestra(this, "TimerLoadStyles")), [this] { CommLS_Click(); }) {
  setObjectName("frmArrNew");
  ListaArr->setObjectName("ListaArr");
  ComboStili->setObjectName("ComboStili");
  TestoSorgentePcg->setObjectName("TestoSorgentePcg");
  CommArrPlay->setObjectName("CommArrPlay");
  CommLoad->setObjectName("CommLoad");
  CommLS->setObjectName("CommLS");
  CommClose->setObjectName("CommClose");

  // The style box and the program-source box are displays; the ID box of the other arrangement
  // windows does not exist here, the source box takes its look.
  PreparaListaArr(ListaArr, ComboStili, TestoSorgentePcg);
  CollegaClickListaArr(ListaArr, this, [this] { ListaArr_Click(); }, [] {});
  ListaArr->installEventFilter(this);  // the Delete key
  connect(CommArrPlay, &QPushButton::clicked, this, [this] { CommArrPlay_Click(); });
  connect(CommLoad, &QPushButton::clicked, this, [this] { CommLoad_Click(); });
  connect(CommLS, &QPushButton::clicked, this, [this] { CommLS_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
}

frmArrNew::~frmArrNew() { Form_Terminate(); }

QListWidget* frmArrNew::Lista() { return ListaArr; }

void frmArrNew::Disponi() {
  DimensionaListaArr(TestoSorgentePcg, ComboStili);
  TestoSorgentePcg->setFixedWidth(TwipsAPixel(kLarghezzaFonte));
  // One row of buttons under the list: ARR PLAY, Load Arr, Load Styles, the style, the program
  // source, Close.
  auto* riga = new QHBoxLayout;
  riga->addWidget(CommArrPlay);
  riga->addWidget(CommLoad);
  riga->addWidget(CommLS);
  riga->addWidget(ComboStili);
  riga->addWidget(TestoSorgentePcg);
  riga->addStretch(1);
  riga->addWidget(CommClose);
  ColonnaListaArr(this, ListaArr, {riga});
}

void frmArrNew::Form_Load() {
  StatoFinestre& fin = sys_.fin;
  StatoFile& f = sys_.file;
  const int n = fin.NewArrIndex;

  // The controls.
  CarattereListaArr(ListaArr);
  Disponi();
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));

  // The document: the template file, empty program part, the style template over the style
  // part; no style in use, nothing changed, untitled.
  tag_ = WinImage::ArrNew(n, f.BufFileArr);
  const std::string sty = f.BufSty.substr(0, std::min(f.BufSty.size(), tag_.CapacitaStili()));
  tag_.CopiaStiliModello(sty);
  tag_.SetArrModificati(false);
  tag_.SetStatoStili(0);
  tag_.SetStiliModificati(false);

  // The caption: "New File Arrangement - Untitled.arr (n)".
  setWindowTitle(TestoMisto(sys_.msg.Testo(80) + " - " + sys_.msg.Testo(81) + ".arr (" + std::to_string(n) + ")"));

  // Load Arr and Load Styles wait for a paste; one more arrangement window; no style file read.
  CommLoad->setEnabled(false);
  CommLS->setEnabled(false);
  ++fin.NumWinArr;
  f.StyCaricato = false;

  // 64 empty lines (the code and two spaces) and empty style and program-source boxes.
  {
    QSignalBlocker blocco(ListaArr);
    ListaArr->clear();
    for (int i = 0; i < kNumArrangement; ++i) ListaArr->addItem(Latin1(CodiceLista(i) + "  "));
  }
  TestoSorgentePcg->clear();
  ComboStili->clear();
  ComboStili->setEditText(QString());

  PosizionaFinestraArr(main_, this, 0, 0);
  main_.Notifica(EventoFinestra::Caricata, *this);
}

void frmArrNew::ListaArr_Click() {
  // Cut, Copy and Paste follow the line at every call.
  main_.Notifica(EventoFinestra::Selezione, *this);
  const int idx = ListaArr->currentRow();
  if (idx < 0 || idx >= kNumArrangement) return;

  const std::string riga = TrimDestro(RigaLista(idx));
  if (riga.size() <= 2) {
    ComboStili->setEditText(QString());
    TestoSorgentePcg->clear();
    sys_.msg.MsgBarraStato(0, "");
    return;
  }

  if (passiClick_.PrimaFase([this, &riga] {
        sys_.msg.MsgBarraStato(kStatoArr, "");
        main_.MostraArrInviato(NomeDaRiga(riga));
      }))
    return;

  // The line current at the tick.
  const int i = ListaArr->currentRow();
  if (i < 0 || i >= kNumArrangement || TrimDestro(RigaLista(i)).size() <= 2) {
    sys_.msg.MsgBarraStato(0, "");
    return;
  }
  const int r = WinImage::PosRecArr(i);
  const std::string rec = tag_.RecArr(i);

  // Where the tracks take their programs from: the last track (KBD2) decides the text.
  std::string fonte;
  for (int t = 0; t < kNumTracce; ++t) fonte = ProgramUtente(rec, t) ? "User" : sys_.msg.Testo(kTestoInterno);
  TestoSorgentePcg->setText(QString::fromStdString(fonte));

  // The style: a user style by its name in the style part, else the instrument's style.
  const int k = StileUtente(rec);
  if (k >= 0) {
    ComboStili->setEditText(Latin1(TrimDestro(tag_.NomeStile(k))));
  } else {
    const auto numero = static_cast<std::size_t>(static_cast<unsigned char>(rec[kOffStileRec]));
    const auto& stili = sys_.nomi.StyleNames;
    ComboStili->setEditText(numero < kNumStiliInterni && numero < stili.size()
                                ? Latin1(TrimDestro(stili[numero]))
                                : QString());
  }

  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  invio.InviaArr(tag_, r, r + kLenRecArr - 1);
  invio.VisMsgEx(sys_.midi.st.MidiHdr);

  // The styles, with the option for new files, when they changed since they were last sent or
  // another file's styles were sent meanwhile. Their transmission ends with its own ARR PLAY.
  if (k >= 0 && sys_.config.OptCaricaStiliNuovoArr && tag_.StatoStili() != 0) {
    const std::string nome = TrimDestro(TrimDestro(EstraiNomeFile(tag_.Titolo())).substr(0, kLenNomeUltimoSty));
    const std::string ultimo = LeggiUltimoSty(sys_.msg);
    if (tag_.StiliModificati() || (!ultimo.empty() && ultimo != nome)) {
      CommLS_Click();
      tag_.SetStiliModificati(false);
      return;
    }
  }
  invio.InviaModeArrPlay();
  sys_.msg.MsgBarraStato(0, "");
}

void frmArrNew::TimerSelezione_Timer() { passiClick_.Scatto(); }

void frmArrNew::TimerLoadArr_Timer() { passiLoad_.Scatto(); }

void frmArrNew::TimerLoadStyles_Timer() { passiStili_.Scatto(); }

void frmArrNew::CommArrPlay_Click() { InviaArrPlayMonitor(sys_); }

void frmArrNew::CommLoad_Click() {
  if (passiLoad_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoArr, ""); })) return;
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  invio.InviaArr(tag_, kPrimaPosArr, kUltimaPosArr);
  invio.VisMsgEx(sys_.midi.st.MidiHdr);
  sys_.msg.MsgBarraStato(0, "");
}

void frmArrNew::CommLS_Click() {
  if (passiStili_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoStyle, ""); })) return;
  // Only a style part that holds pasted styles is sent and recorded.
  if (tag_.StatoStili() != 0) {
    // The styles went out from memory, not from a file: no same-named style file counts as
    // already on the instrument after them.
    sys_.ultimoSty = sys_.invio.InviaStyle(tag_) ? UltimoStyInviato{PathFileSty(tag_), -1, 0} : UltimoStyInviato{};
    SalvaUltimoSty(tag_, sys_.msg, {}, [this](const std::string& nome) { main_.MostraUltimoStile(nome); });
  }
  sys_.msg.MsgBarraStato(0, "");
}

void frmArrNew::CommClose_Click() { ChiudiFinestraArr(this); }

void frmArrNew::ListaArr_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode == kTastoCanc) main_.Comando(ComandoPrincipale::Taglia);
}

void frmArrNew::ListaArr_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/) {
  if (button == 2) main_.MostraMenuModifica(*this, QCursor::pos());
}

bool frmArrNew::Form_QueryUnload() {
  // Nothing to keep: no line holds more than its code (a line emptied by Cut holds only that),
  // or nothing changed.
  bool righe = false;
  for (int i = 0; i < ListaArr->count() && !righe; ++i) righe = RigaLista(i).size() > 2;
  if (!righe || !tag_.ArrModificati()) return false;

  const std::string caption = DaLatin1(windowTitle());
  switch (sys_.msg.AvvisoSiNoAnnulla(kDomandaSalva, caption)) {
    case RispostaSi: {
      ImpostazioniSalva imp{sys_.avvio.PathArrA, sys_.avvio.PathArrB, sys_.config.DirArr, sys_.config.DirPcg,
                            sys_.config.FiltroSalva};
      if (tag_.SenzaTitolo()) {
        if (!dialogo_) return true;
        std::unique_ptr<DialogoSalva> d = dialogo_();
        if (!d || SalvaDocCome(tag_, sys_.file, sys_.msg, imp, *d) != Salvato) return true;
        // A dialog that gave no name saved nothing: the window stays, its arrangements with it.
        if (tag_.SenzaTitolo()) return true;
        setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
        return false;
      }
      // A save that failed has shown its message; the window stays open with its changes.
      return SalvaDoc(tag_, sys_.msg, imp) != Salvato;
    }
    case RispostaNo:
      return false;
    default:
      return true;
  }
}

void frmArrNew::Form_Unload() {
  if (scaricata_) return;
  scaricata_ = true;
  // No tick of a closed window sends anything.
  for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) t->stop();
  const int n = tag_.NumFinestra();
  if (NumeroValido(n)) sys_.fin.NewArrSlotUsed[static_cast<std::size_t>(n)] = 0;
  Form_Terminate();
}

void frmArrNew::Form_Terminate() {
  if (terminata_) return;
  terminata_ = true;
  --sys_.fin.NumWinArr;
  // New Arr follows the number given back; Window and Close the counters.
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmArrNew::closeEvent(QCloseEvent* e) {
  EventoChiusuraArr(e, [this] { return Form_QueryUnload(); }, [this] { Form_Unload(); });
}

bool frmArrNew::eventFilter(QObject* oggetto, QEvent* evento) {
  if (TastoCancListaArr(ListaArr, oggetto, evento, [this](int s) { ListaArr_KeyDown(kTastoCanc, s); }) ||
      TastoDestroListaArr(ListaArr, oggetto, evento,
                          [this](int b, int s, int x, int y) { ListaArr_MouseUp(b, s, x, y); }))
    return true;
  return QWidget::eventFilter(oggetto, evento);
}

std::string frmArrNew::RigaLista(int i) const { return TestoRigaListaArr(ListaArr, i); }

}  // namespace vuded
