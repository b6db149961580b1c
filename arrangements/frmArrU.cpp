#include "arrangements/frmArrU.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "arrangements/FinestraListaArr.h"
#include "arrangements/ListaArr.h"
#include "arrangements/ListaColonne.h"
#include "arrangements/ProgressoDBArr.h"
#include "arrangements/RecArr.h"
#include "arrangements/frmEditDBArr.h"
#include "core/files/CartellaSistema.h"
#include "core/files/DBArr.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/ResourceStrings.h"
#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/TestoLatin1.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

// Layout in twips: the list, a row with the selection's details, a row of buttons.
constexpr int kLarghezzaFonte = 1100;

constexpr int kNumSlot = 16;
constexpr int kStileUtente0 = 48;  // style number of user style 0 ("0")
constexpr int kNumStiliUtente = 4;
constexpr int kProgramUtenteMin = 64;
constexpr int kProgramUtenteMax = 127;

constexpr int kStatoStyle = 2;     // "Loading Styles"
constexpr int kStatoArr = 3;       // "Loading Arrangement"
constexpr int kStatoPcg = 4;       // "Loading Program"
constexpr int kStatoNienteDaInviare = 9;  // "No program to send"
constexpr int kStatoDBArr = 8;     // "Update _"
constexpr int kErrFormato = 4;     // "Error reading _"
constexpr int kErrAssente = 5;     // "File _ not found"
constexpr int kErrSolaLettura = 17;  // "Read Only File"
constexpr int kDomandaSalva = 1;   // "The file has changed" / "Save changes ?"
constexpr int kTestoChiudi = 8;    // "&Close"
constexpr int kTestoInterno = 98;  // "Internal"
constexpr int kTastoCanc = 46;     // Delete

bool SlotValido(int s) { return s >= 1 && s <= kNumSlot; }

// The 64 records of the file in the image (all of them, one dump).
const int kPrimaPosArr = WinImage::PosRecArr(0);
const int kUltimaPosArr = WinImage::PosRecArr(kNumArrangement - 1) + kLenRecArr - 1;

// Load All's states: TimerLoadAll's interval.
constexpr int kLoadAllFermo = 10;  // idle (the design interval)
constexpr int kLoadAllArr = 11;
constexpr int kLoadAllStatoStili = 12;
constexpr int kLoadAllStili = 13;

}  // namespace

int StileUtente(const std::string& rec) {
  if (rec.size() <= static_cast<std::size_t>(kOffFonteStileRec)) return -1;
  const int numero = static_cast<unsigned char>(rec[kOffStileRec]);
  const int fonte = static_cast<unsigned char>(rec[kOffFonteStileRec]);
  if (fonte != 0 || numero < kStileUtente0 || numero >= kStileUtente0 + kNumStiliUtente) return -1;
  return numero - kStileUtente0;
}

bool ProgramUtente(const std::string& rec, int t) {
  if (t < 0 || t >= kNumTracce) return false;
  const std::size_t p = static_cast<std::size_t>(PosTraccia(t) - 1);  // offset of the track
  if (rec.size() <= p + OffBank) return false;
  const int program = static_cast<unsigned char>(rec[p + OffProgram]);
  const int bank = static_cast<unsigned char>(rec[p + OffBank]);
  return program >= kProgramUtenteMin && program <= kProgramUtenteMax && bank == 1;
}

QMdiSubWindow* frmArrU::Mostra(FinestraPrincipale& main, EditorLink& editor) {
  Sistema& sys = main.sys;
  const int slot = sys.fin.SlotArrU;
  if (!SlotValido(slot)) return nullptr;
  Finestra& istanza = sys.fin.FormArrU[static_cast<std::size_t>(slot)];
  if (QMdiSubWindow* aperta = AttivaSeAperta(main, istanza)) return aperta;
  // The path the window will hold: the openers refuse longer ones, so this guards only records
  // that did not come through them. The slot is given back.
  const ArrWinRec& rec = sys.config.ArrWinTab[static_cast<std::size_t>(slot)];
  const std::string path =
      rec.OpenFlag != 0 ? TrimDestro(rec.Path) : sys.file.DirCorrente + "/" + sys.file.NomeFileArr;
  if (!ControllaPercorso(sys.msg, kTitoloApp, path)) {
    sys.fin.slot.ArrUSlotUsed[static_cast<std::size_t>(slot - 1)] = 0;
    return nullptr;
  }
  auto* finestra = new frmArrU(sys, main, editor);
  return InserisciFinestraArr(main, istanza, finestra, [finestra] { finestra->Form_Load(); });
}

frmArrU::frmArrU(Sistema& sys, FinestraPrincipale& main, EditorLink& editor, QWidget* parent)
    : QWidget(parent),
      ListaArr(new ListaColonne(kColonneListaArr, this)),
      ComboStili(new QComboBox(this)),
      TestoID(new QLineEdit(this)),
      TestoSorgentePcg(new QLineEdit(this)),
      CommArrPlay(new QPushButton("&ARR PLAY", this)),
      CommEdit_(new QPushButton("&Edit", this)),
      CommLoad(new QPushButton("&Load Arr", this)),
      CommLS(new QPushButton("Load &Styles", this)),
      CommLoadPcg(new QPushButton("Load &Pcg/c", this)),
      CommLoadAll(new QPushButton("Load All", this)),
      CommAdd_(new QPushButton("Add i5DBArr", this)),
      CommClose(new QPushButton(this)),
      TimerLoadAll(TimerFinestra(this, "TimerLoadAll")),
      TimerCaricaArr(TimerFinestra(this, "TimerCaricaArr")),
      TimerCaricaPcg(TimerFinestra(this, "TimerCaricaPcg")),
      TimerAttesaPcg(TimerFinestra(this, "TimerAttesaPcg")),
      TimerFindID(TimerFinestra(this, "TimerFindID")),
      sys_(sys),
      main_(main),
      editor_(editor),
      passiClick_(*(TimerSelezione = TimerFinestra(this, "TimerSelezione")), [this] { ListaArr_Click(); }),
      passiLoad_(*(TimerLoadArr = TimerFinestra(this, "TimerLoadArr")),
                 [this] {
                   CommLoad_Click();
                   // The styles and programs steps follow every Load Arr, a click included.
                   TimerCaricaSty[0]->start();
                 }),
      passiStili_(*(TimerLoadStyles = TimerFinestra(this, "TimerLoadStyles")), [this] {
        CommLS_Click();
        // A style transmission is followed by the file's programs when that option is on.
        if (sys_.config.OptCaricaPrograms) {
          TimerCaricaPcg->setInterval(DuePassi::kIntervallo);
          TimerCaricaPcg->start();
        }
      }),
      passiPcg_(*(TimerLoadPcg = TimerFinestra(this, "TimerLoadPcg")), [this] { CommLoadPcg_Click(); }),
      passiAdd_(*(TimerAddDBArr = TimerFinestra(this, "TimerAddDBArr")), [this] { CommAdd_Click(); }) {
  setObjectName("frmArrU");
  ListaArr->setObjectName("ListaArr");
  ComboStili->setObjectName("ComboStili");
  TestoID->setObjectName("TestoID");
  TestoSorgentePcg->setObjectName("TestoSorgentePcg");
  CommArrPlay->setObjectName("CommArrPlay");
  CommEdit_->setObjectName("CommEdit");
  CommLoad->setObjectName("CommLoad");
  CommLS->setObjectName("CommLS");
  CommLoadPcg->setObjectName("CommLoadPcg");
  CommLoadAll->setObjectName("CommLoadAll");
  CommAdd_->setObjectName("CommAdd");
  CommClose->setObjectName("CommClose");
  TimerCaricaSty[0] = TimerFinestra(this, "TimerCaricaSty0");
  TimerCaricaSty[1] = TimerFinestra(this, "TimerCaricaSty1");
  EtichettaSorgentePcg = new QLabel("Program", this);
  EtichettaID = new QLabel("ID", this);
  EtichettaStile = new QLabel("Style", this);

  PreparaListaArr(ListaArr, ComboStili, TestoID);
  TestoSorgentePcg->setReadOnly(true);

  CollegaClickListaArr(ListaArr, this, [this] { ListaArr_Click(); }, [this] { ListaArr_DblClick(); });
  ListaArr->installEventFilter(this);  // the Delete key
  connect(CommArrPlay, &QPushButton::clicked, this, [this] { CommArrPlay_Click(); });
  connect(CommEdit_, &QPushButton::clicked, this, [this] { CommEdit_Click(); });
  connect(CommLoad, &QPushButton::clicked, this, [this] { CommLoad_Click(); });
  connect(CommLS, &QPushButton::clicked, this, [this] { CommLS_Click(); });
  connect(CommLoadPcg, &QPushButton::clicked, this, [this] { CommLoadPcg_Click(); });
  connect(CommLoadAll, &QPushButton::clicked, this, [this] { CommLoadAll_Click(); });
  connect(CommAdd_, &QPushButton::clicked, this, [this] { CommAdd_Click(); });
  connect(CommClose, &QPushButton::clicked, this, [this] { CommClose_Click(); });
  connect(TimerLoadAll, &QTimer::timeout, this, [this] { TimerLoadAll_Timer(); });
  connect(TimerCaricaArr, &QTimer::timeout, this, [this] { TimerCaricaArr_Timer(); });
  connect(TimerCaricaSty[0], &QTimer::timeout, this, [this] { TimerCaricaSty_Timer(0); });
  connect(TimerAttesaPcg, &QTimer::timeout, this, [this] { TimerAttesaPcg_Timer(); });
  connect(TimerCaricaPcg, &QTimer::timeout, this, [this] { TimerCaricaPcg_Timer(); });
  connect(TimerFindID, &QTimer::timeout, this, [this] { TimerFindID_Timer(); });
}

frmArrU::~frmArrU() = default;

QListWidget* frmArrU::Lista() { return ListaArr; }

QMdiSubWindow* frmArrU::Cornice() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void frmArrU::Disponi() {
  DimensionaListaArr(TestoID, ComboStili);
  TestoSorgentePcg->setFixedWidth(TwipsAPixel(kLarghezzaFonte));

  auto* dettagli = new QHBoxLayout;
  dettagli->addWidget(CommArrPlay);
  dettagli->addWidget(CommEdit_);
  dettagli->addSpacing(TwipsAPixel(200));
  dettagli->addWidget(EtichettaID);
  dettagli->addWidget(TestoID);
  dettagli->addWidget(EtichettaStile);
  dettagli->addWidget(ComboStili);
  dettagli->addWidget(EtichettaSorgentePcg);
  dettagli->addWidget(TestoSorgentePcg);
  dettagli->addStretch(1);

  auto* pulsanti = new QHBoxLayout;
  for (QPushButton* b : {CommLoad, CommLS, CommLoadPcg, CommLoadAll, CommAdd_}) pulsanti->addWidget(b);
  pulsanti->addStretch(1);
  pulsanti->addWidget(CommClose);

  ColonnaListaArr(this, ListaArr, {dettagli, pulsanti});
}

int frmArrU::CercaIDArr(const std::string& path) {
  return vuded::CercaIDArr(path, sys_.file, sys_.fin.EditDBArrAperto);
}

void frmArrU::CaricaLista(bool& usaStiliUtente) {
  QSignalBlocker blocco(ListaArr);
  ListaArr->clear();
  ComboStili->clear();
  usaStiliUtente = false;
  const auto& stili = sys_.nomi.StyleNames;
  for (int i = 0; i < kNumArrangement; ++i) {
    const std::string nome = tag_.NomeArr(i);
    std::string_view marca = kMarcaVuota;
    if (!TrimDestro(nome).empty()) {
      const std::string rec = tag_.RecArr(i);
      if (StileUtente(rec) >= 0) {
        marca = kMarcaStileUtente;
        usaStiliUtente = true;
      } else {
        const int s = StileInterno(rec);
        if (s >= 0 && static_cast<std::size_t>(s) < stili.size()) {
          const QString testo = Latin1(stili[static_cast<std::size_t>(s)]);
          if (ComboStili->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ComboStili->addItem(testo);
        }
      }
    }
    ListaArr->addItem(Latin1(vuded::RigaLista(i, nome, marca)));
  }
  ComboStili->setEditText(QString());
}

void frmArrU::CaricaStiliLaterali() {
  StatoFile& f = sys_.file;
  f.PathLavoro = PathFileSty(tag_);
  const int esito = CaricaFileSty(f.PathLavoro, f, sys_.msg);
  const std::string nome = EstraiNomeFile(f.PathLavoro);
  if (esito == StyLetto) {
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(f.LenSty, 0L)), f.BufSty.size(),
                                    tag_.CapacitaStili()});
    tag_.CaricaStili(f.BufSty.substr(0, n));
    return;
  }
  // A bad file has had its own notice from the reader; both cases are named here too.
  tag_.SetStatoStili(0);
  sys_.msg.MsgErrore(esito == StyNonValido ? kErrFormato : kErrAssente,
                     CaptionFinestra(tag_, sys_.msg), nome);
}

void frmArrU::Form_Load() {
  caricamento_ = true;
  StatoFinestre& fin = sys_.fin;
  StatoFile& f = sys_.file;
  const int slot = fin.SlotArrU;

  // The controls.
  CarattereListaArr(ListaArr);
  Disponi();
  CommClose->setText(QString::fromStdString(sys_.msg.Testo(kTestoChiudi)));
  CommEdit_->setEnabled(false);
  CommAdd_->setEnabled(!sys_.config.OptAggDBArr);
  TestoSorgentePcg->clear();

  // The saved record: a window reopened from it takes its path and read-only choice; a new one
  // records the file just opened, at the top left.
  ArrWinRec& record = sys_.config.ArrWinTab[static_cast<std::size_t>(SlotValido(slot) ? slot : 0)];
  ArrWinRec ArrWinCur = record;
  std::string path;
  if (ArrWinCur.OpenFlag != 0) {
    path = TrimDestro(ArrWinCur.Path);
    f.DirCorrente = EstraiDir(path);
    f.NomeFileArr = EstraiNomeFile(path);
  } else {
    path = f.DirCorrente + "/" + f.NomeFileArr;
    ArrWinCur.Path = path;
    ArrWinCur.OpenFlag = 1;
    ArrWinCur.Top = 0;
    ArrWinCur.Left = 0;
    ArrWinCur.ReadOnly = fin.RdOnlyArr ? 1 : 0;
  }

  // The document.
  tag_ = WinImage::ArrU(path, f.BufFileArr, f.BufFilePcg, ArrWinCur.ReadOnly == 1, slot, ArrWinCur.OpenFlag);

  // The file's database ID, looked up for every window (the slot's record may still hold the ID
  // of the file shown there before); a file without one shows an empty box.
  ArrWinCur.IDArr = CercaIDArr(path);
  TestoID->setText(TestoIDArr(ArrWinCur.IDArr, -1));
  record = ArrWinCur;

  // The list, the styles it uses, the caption and the place.
  bool usaStiliUtente = false;
  CaricaLista(usaStiliUtente);
  setWindowTitle(TestoMisto(CaptionFinestra(tag_, sys_.msg)));
  PosizionaFinestraArr(main_, this, ArrWinCur.Top, ArrWinCur.Left);

  // The style side file and the names of its styles.
  if (usaStiliUtente) CaricaStiliLaterali();
  if (tag_.StatoStili() == 2) {
    for (int k = 0; k < kNumStiliUtente; ++k) {
      const std::string nome = tag_.NomeStile(k);
      if (!TrimDestro(nome).empty()) ComboStili->addItem(Latin1(nome));
    }
    CommLS->setEnabled(true);
  } else {
    CommLS->setEnabled(false);
  }
  ComboStili->setEditText(QString());

  // One more arrangement window; the main window sets its menus for it.
  ++fin.NumWinArr;
  main_.Notifica(EventoFinestra::Caricata, *this);

  // Opened for the find window: its entry is selected now and clicked on the next tick.
  // Otherwise a file the user has just opened runs the automatic loading.
  if (fin.SelDaFindID) {
    apertaDaFindID_ = KindFindID;
    if (fin.IndiceFindID >= 0 && fin.IndiceFindID < kNumArrangement) ListaArr->setCurrentRow(fin.IndiceFindID);
    TimerFindID->start();
  } else if (fin.AutoLoadArrU) {
    TimerCaricaArr->start();
  }

  caricamento_ = false;
}

// The main window has set its menus for this window; the database button follows its option.
void frmArrU::Form_Activate() { CommAdd_->setEnabled(!sys_.config.OptAggDBArr); }

void frmArrU::ListaArr_Click() {
  if (caricamento_) return;
  if (ListaArr->currentRow() < 0) return;

  const bool primaFase = passiClick_.PrimaFase([this] {
    const std::string riga = TrimDestro(RigaLista(ListaArr->currentRow()));
    if (riga.size() > 2) {
      sys_.msg.MsgBarraStato(kStatoArr, "");
      main_.MostraArrInviato(NomeDaRiga(riga));
    }
  });
  if (primaFase) return;

  // The menus follow the selection (Cut, Copy and Paste stay off while the editor is open).
  main_.Notifica(EventoFinestra::Selezione, *this);
  CommEdit_->setEnabled(!editor_.EditArrAperto());

  const int idx = ListaArr->currentRow();
  if (idx < 0 || idx >= kNumArrangement) {
    sys_.msg.MsgBarraStato(0, "");
    return;
  }

  // An empty slot: nothing is sent, and the editor closes (asking first about its changes).
  if (TrimDestro(RigaLista(idx)).size() <= 2) {
    CommEdit_->setEnabled(false);
    ComboStili->setEditText(QString());
    TestoID->clear();
    TestoSorgentePcg->clear();
    sys_.msg.MsgBarraStato(0, "");
    // A refused write-back keeps the editor open with its changes.
    if (editor_.EditArrAperto() && SalvaModificheEditor(editor_, sys_.msg)) {
      editor_.SetEditArrModificato(false);
      editor_.ChiudiEditArr();
    }
    return;
  }

  const int r = WinImage::PosRecArr(idx);
  const std::string rec = tag_.RecArr(idx);

  // The arrangement's ID, where its tracks take their programs from, its style.
  const int slot = tag_.NumFinestra();
  const int IDArr = SlotValido(slot) ? sys_.config.ArrWinTab[static_cast<std::size_t>(slot)].IDArr : 0;
  TestoID->setText(TestoIDArr(IDArr, idx));
  std::string fonte;
  for (int t = 0; t < kNumTracce; ++t) fonte = ProgramUtente(rec, t) ? "User" : sys_.msg.Testo(kTestoInterno);
  TestoSorgentePcg->setText(QString::fromStdString(fonte));
  bool usaStileUtente = false;
  const int k = StileUtente(rec);
  if (k >= 0) {
    ComboStili->setEditText(Latin1(tag_.NomeStile(k)));
    usaStileUtente = true;
  } else {
    // Any number 0..79 names its instrument style here, whatever the style source.
    const auto& stili = sys_.nomi.StyleNames;
    const auto numero = static_cast<std::size_t>(static_cast<unsigned char>(rec[kOffStileRec]));
    ComboStili->setEditText(numero < kNumStiliInterni && numero < stili.size() ? Latin1(stili[numero])
                                                                               : QString());
  }

  // The arrangement dump.
  Invio& invio = sys_.invio;
  invio.VisMsgEx("");
  invio.InviaArr(tag_, r, r + kLenRecArr - 1);
  invio.VisMsgEx(sys_.midi.st.MidiHdr);
  sys_.msg.MsgBarraStato(0, "");

  // The file's user styles, when the instrument does not hold them already: armed here, sent on a
  // later tick. The instance file names the last style file sent; which file of that name this
  // run sent (its whole path, length and time) tells a same-named file of another folder, or the
  // file saved since, from the one the instrument holds.
  if (sys_.config.OptCaricaStiliArr && usaStileUtente && tag_.StatoStili() != 0) {
    if (StiliDaInviare()) CommLS_Click();
  }

  invio.InviaModeArrPlay();

  // The first selection after the find window opened this file opens its program file; any other
  // refills the editor.
  if (sys_.config.OptVisualizzaPrograms && apertaDaFindID_ == KindFindID) {
    StatoFile& f = sys_.file;
    f.DirCorrente = EstraiDir(tag_.Titolo());
    f.NomeFileArr = EstraiNomeFile(tag_.Titolo());
    CaricaPcgArr(
        f, true, [this](const std::string& p) { return CercaPcgWinRec(sys_.config.PcgWinTab, p); },
        [this](const std::string& p) {
          std::string base = p;
          main_.OpenPcgFile(base);
        });
  } else {
    AggiornaEditor(idx);
  }
  apertaDaFindID_ = 0;
}

void frmArrU::AggiornaEditor(int idx) {
  SeguiSelezioneEditor(editor_, sys_.msg, tag_, idx);
}

void frmArrU::CommLS_Click() {
  if (passiStili_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoStyle, ""); })) return;
  InviaStiliFile();
  sys_.msg.MsgBarraStato(0, "");
  if (sys_.fin.AutoLoadArrU) TimerCaricaPcg->start();
}

// The same rule as a selection's: the instance file's name, and which file of that name this run
// sent last.
bool frmArrU::StiliDaInviare() { return StyDaInviare(sys_.ultimoSty, LeggiUltimoSty(sys_.msg), tag_); }

void frmArrU::InviaStiliFile() {
  // A style part without a style file (none was read, none pasted) sends and records nothing.
  if (tag_.StatoStili() == 0) return;
  sys_.ultimoSty = sys_.invio.InviaStyle(tag_) ? RegistraStyInviato(tag_) : UltimoStyInviato{};
  SalvaUltimoSty(tag_, sys_.msg, {}, [this](const std::string& nome) { main_.MostraUltimoStile(nome); });
}

// Load Arr: the whole file as one arrangement dump. The styles and programs follow on the ticks of
// the chain's timers (see TimerLoadArr's action in the constructor).
void frmArrU::CommLoad_Click() {
  if (passiLoad_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoArr, ""); })) return;
  sys_.invio.VisMsgEx("");
  sys_.invio.InviaArr(tag_, kPrimaPosArr, kUltimaPosArr);
  sys_.msg.MsgBarraStato(0, "");
}

void frmArrU::CommLoadPcg_Click() {
  // At every call: the program file beside this file must be there and sound (the check reports
  // what is wrong).
  std::string pcg = TrimDestro(tag_.Titolo());
  if (VerificaFilePcg(pcg, sys_.file, sys_.msg) != VerificaPcgOk) return;
  if (passiPcg_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoPcg, ""); })) return;

  sys_.invio.VisMsgEx("");
  StatoFile& f = sys_.file;
  f.PathLavoro = TrimDestro(tag_.Titolo());
  // A program-file window open on it (normal or minimized) sends its programs.
  for (int k = 1; k <= kNumSlot; ++k) {
    const PcgWinRec& rec = sys_.config.PcgWinTab[static_cast<std::size_t>(k)];
    QMdiSubWindow* s = sys_.fin.FormPcgU[static_cast<std::size_t>(k)];
    if (s && RecordAperto(VistaPath(rec.Path), rec.OpenState, f.PathLavoro)) {
      InviaProgramsFinestra(s);
      return;
    }
  }
  // None: the file opens in a window of its own, whose programs go out on TimerAttesaPcg's tick;
  // the status text stays until then.
  std::string base = f.PathLavoro;
  if (main_.OpenPcgFile(base) != 0) {
    sys_.msg.MsgBarraStato(0, "");
    return;
  }
  slotAttesaPcg_ = sys_.fin.SlotPcgU;
  TimerAttesaPcg->start();
}

void frmArrU::TimerAttesaPcg_Timer() {
  TimerAttesaPcg->stop();
  QMdiSubWindow* s =
      SlotValido(slotAttesaPcg_) ? sys_.fin.FormPcgU[static_cast<std::size_t>(slotAttesaPcg_)] : nullptr;
  if (!s) {
    sys_.msg.MsgBarraStato(0, "");
    return;
  }
  InviaProgramsFinestra(s);
}

void frmArrU::InviaProgramsFinestra(QMdiSubWindow* s) {
  auto* finestra = dynamic_cast<FinestraFiglia*>(s->widget());
  QListWidget* lista = finestra ? finestra->Lista() : nullptr;
  // The last named program: the last line longer than its two-character code.
  int n = -1;
  for (int i = lista ? std::min(lista->count(), kNumArrangement) - 1 : -1; i >= 0; --i) {
    if (TrimDestro(lista->item(i)->text().toLatin1().toStdString()).size() > 2) {
      n = i;
      break;
    }
  }
  // A program file without a named program has nothing to send: an empty dump would reach the
  // instrument as a dump of nothing.
  if (n < 0 || !sys_.invio.InviaPrograms(1, finestra->Tag(), 0, n + 1)) {
    sys_.msg.AvvisoBarraStato(kStatoNienteDaInviare);
    return;
  }
  sys_.msg.MsgBarraStato(0, "");
}

// Load All, a state machine in TimerLoadAll's interval: every call does the step of the current
// state (a click while a run is under way repeats it).
void frmArrU::CommLoadAll_Click() {
  sys_.invio.VisMsgEx("");
  switch (TimerLoadAll->interval()) {
    case kLoadAllFermo:
      sys_.msg.MsgBarraStato(kStatoArr, "");
      TimerLoadAll->start();
      break;
    case kLoadAllArr:
      sys_.invio.InviaArr(tag_, kPrimaPosArr, kUltimaPosArr);
      sys_.msg.MsgBarraStato(0, "");
      TimerLoadAll->start();
      break;
    case kLoadAllStatoStili:
      sys_.msg.MsgBarraStato(kStatoStyle, "");
      TimerLoadAll->start();
      break;
    case kLoadAllStili:
      // Whatever the last style sent and the options; the programs follow through TimerLoadPcg.
      TimerLoadAll->setInterval(kLoadAllFermo);
      InviaStiliFile();
      sys_.msg.MsgBarraStato(0, "");
      CommLoadPcg_Click();
      break;
    default:
      TimerLoadAll->start();
      break;
  }
}

void frmArrU::TimerLoadAll_Timer() {
  TimerLoadAll->stop();
  const int stato = TimerLoadAll->interval();
  if (stato >= kLoadAllFermo && stato < kLoadAllStili) TimerLoadAll->setInterval(stato + 1);
  CommLoadAll_Click();
}
// Add i5DBArr: this file into the arrangement database (two-phase on TimerAddDBArr).
void frmArrU::CommAdd_Click() {
  if (passiAdd_.PrimaFase([this] { sys_.msg.MsgBarraStato(kStatoDBArr, kNomeFileDB); })) return;
  StatoFile& f = sys_.file;
  // A clean-up or Add All under way: this addition follows it.
  if (AttendiDBArr(f.DBArrInUso, this, passiAdd_)) return;
  const std::string path = TrimDestro(tag_.Titolo());
  f.DirCorrente = EstraiDir(path);
  f.NomeFileArr = EstraiNomeFile(path);
  AgganciDBArr agganci;
  agganci.AbilitaMenu = [this] { main_.Notifica(EventoFinestra::DatabaseCreato, *this); };
  agganci.AggiornaEditor = [this] { frmEditDBArr::Aggiorna(sys_); };
  MostraIDArr(AddDBArr(f, sys_.msg, sys_.fin.EditDBArrAperto, agganci));
  sys_.msg.MsgBarraStato(0, "");
}

void frmArrU::MostraIDArr(int id) {
  const int slot = tag_.NumFinestra();
  if (!SlotValido(slot)) return;
  // No ID (0) replaces the one held too: the box never keeps an ID the file does not have.
  sys_.config.ArrWinTab[static_cast<std::size_t>(slot)].IDArr = id;
  // A selected named arrangement shows its full ID, else the file's ID as at opening.
  const int idx = ListaArr->currentRow();
  const QListWidgetItem* riga = idx >= 0 && idx < kNumArrangement ? ListaArr->item(idx) : nullptr;
  const bool nominata = riga && riga->isSelected() && TrimDestro(RigaLista(idx)).size() > 2;
  TestoID->setText(TestoIDArr(id, nominata ? idx : -1));
}

QString frmArrU::TestoIDArr(int id, int idx) {
  if (id <= 0) return {};
  return QString::fromStdString(idx >= 0 ? IDArrangement(id, idx) : StrNumero(id));
}

// The chain's first step: the whole file when mnuCaricaArr is checked (its tick arms the styles
// step), else the styles step at once.
void frmArrU::CaricaAutomatica() {
  if (sys_.config.OptCaricaArr)
    CommLoad_Click();
  else
    TimerCaricaSty[0]->start();
}

void frmArrU::TimerSelezione_Timer() { passiClick_.Scatto(); }

void frmArrU::TimerLoadArr_Timer() { passiLoad_.Scatto(); }

void frmArrU::TimerLoadStyles_Timer() { passiStili_.Scatto(); }

void frmArrU::TimerLoadPcg_Timer() { passiPcg_.Scatto(); }

void frmArrU::TimerAddDBArr_Timer() { passiAdd_.Scatto(); }

void frmArrU::TimerCaricaArr_Timer() {
  TimerCaricaArr->stop();
  CaricaAutomatica();
}

// The styles step: Load Styles when the option asks and the instrument does not hold this file's
// styles (its second phase arms the programs step), else the programs step at once.
void frmArrU::TimerCaricaSty_Timer(int index) {
  if (index != 0) return;
  TimerCaricaSty[0]->stop();
  if (sys_.config.OptCaricaStiliArr && StiliDaInviare())
    CommLS_Click();
  else
    TimerCaricaPcg->start();
}

void frmArrU::TimerCaricaPcg_Timer() {
  TimerCaricaPcg->stop();
  if (sys_.config.OptCaricaPrograms) CommLoadPcg_Click();
  StatoFinestre& fin = sys_.fin;
  fin.AutoLoadArrU = false;
  if (!fin.AttivaDopoLoad) return;
  fin.AttivaDopoLoad = false;
  // The window of the file just opened comes to the front.
  const std::string path = sys_.file.DirCorrente + "/" + sys_.file.NomeFileArr;
  for (int k = 1; k <= kNumSlot; ++k) {
    if (TrimDestro(sys_.config.ArrWinTab[static_cast<std::size_t>(k)].Path) != path) continue;
    if (QMdiSubWindow* s = fin.FormArrU[static_cast<std::size_t>(k)]) main_.AttivaFiglio(s);
    break;
  }
}

void frmArrU::TimerFindID_Timer() {
  TimerFindID->stop();
  ListaArr_Click();
}

void frmArrU::ListaArr_DblClick() {
  if (TrimDestro(RigaLista(ListaArr->currentRow())).size() > 2) CommEdit_Click();
}

void frmArrU::ListaArr_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode != kTastoCanc) return;
  // Only this window's own read-only flag counts.
  if (tag_.ReadOnly())
    sys_.msg.MsgErrore(kErrSolaLettura, "", "");
  else
    main_.Comando(ComandoPrincipale::Taglia);
}

void frmArrU::ListaArr_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/) {
  if (button != 2) return;
  main_.MostraMenuModifica(*this, QCursor::pos());
}

void frmArrU::CommArrPlay_Click() { InviaArrPlayMonitor(sys_); }

void frmArrU::CommEdit_Click() { ApriEditorSuListaArr(editor_, sys_.msg, tag_, ListaArr, CommEdit_); }

void frmArrU::CommClose_Click() { ChiudiFinestraArr(this); }

bool frmArrU::Form_QueryUnload() {
  // The editor on an arrangement of this window closes first; when it stays open, so does this
  // window.
  if (editor_.EditArrAperto() && editor_.KindSorgenteRecArr() == KindArrU &&
      editor_.NumFinestraSorgenteRecArr() == tag_.NumFinestra() && !editor_.ChiudiEditArr())
    return true;
  if (!tag_.ArrModificati()) return false;
  // Changed arrangements: save them, discard them, or stay open. A save that did not succeed
  // keeps the window open with its changes.
  switch (sys_.msg.AvvisoSiNoAnnulla(kDomandaSalva, CaptionFinestra(tag_, sys_.msg))) {
    case RispostaSi:
      return SalvaFileArr(tag_, sys_.file, sys_.msg) != Salvato;
    case RispostaNo:
      return false;
    default:
      return true;
  }
}

void frmArrU::Form_Unload() {
  // A step still armed ends with the window.
  for (QTimer* t : findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) t->stop();
  StatoFinestre& fin = sys_.fin;
  const int slot = tag_.NumFinestra();
  fin.SlotArrU = slot;
  if (SlotValido(slot)) {
    fin.slot.ArrUSlotUsed[static_cast<std::size_t>(slot - 1)] = 0;
    ArrWinRec& record = sys_.config.ArrWinTab[static_cast<std::size_t>(slot)];
    ArrWinRec ArrWinCur = record;
    const QWidget* cornice = Cornice() ? static_cast<const QWidget*>(Cornice()) : this;
    if (sys_.avvio.AppInChiusura) {
      // Reopened at the next start as it is now; a maximized window keeps its flag.
      if (cornice->isMinimized())
        ArrWinCur.OpenFlag = 2;
      else if (!cornice->isMaximized())
        ArrWinCur.OpenFlag = 1;
    } else {
      ArrWinCur.OpenFlag = 0;
    }
    PosizioneFinestraArr(this, ArrWinCur.Top, ArrWinCur.Left);
    record = ArrWinCur;
  }
  if (!sys_.avvio.AppInChiusura) --fin.NumWinArr;
  // Open Arr follows the slot given back; Window and Close the counters.
  main_.Notifica(EventoFinestra::Scaricata, *this);
}

void frmArrU::closeEvent(QCloseEvent* e) {
  EventoChiusuraArr(e, [this] { return Form_QueryUnload(); }, [this] { Form_Unload(); });
}

bool frmArrU::eventFilter(QObject* oggetto, QEvent* evento) {
  if (TastoCancListaArr(ListaArr, oggetto, evento, [this](int s) { ListaArr_KeyDown(kTastoCanc, s); }) ||
      TastoDestroListaArr(ListaArr, oggetto, evento,
                          [this](int b, int s, int x, int y) { ListaArr_MouseUp(b, s, x, y); }))
    return true;
  return QWidget::eventFilter(oggetto, evento);
}

std::string frmArrU::RigaLista(int i) const { return TestoRigaListaArr(ListaArr, i); }

void frmArrU::SetRigaLista(int i, const std::string& riga) { SetTestoRigaListaArr(ListaArr, i, riga); }

}  // namespace vuded
