#pragma once
// The main window: a multiple-document window holding every child window, with the menus in the
// chosen language, the option check marks, the six-label status line, the View handlers and the
// procedures that show the child windows. Members carry the names the rest of the program uses
// (mnuChiudi, EtichettaStato, ...). The child windows reach it only through FinestraPrincipale;
// the menus follow the windows through one table (MenuFinestre.cpp). Beside frmMain.cpp: the File
// commands (ApriFile.cpp), Edit's clipboard (frmMainAppunti.cpp), the reopening of the last run's
// windows (Riapertura.cpp), the Preferences (Opzioni.cpp) and the exit (Uscita.cpp).
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <array>
#include <memory>
#include <string>

#include "shell/FinestraPrincipale.h"
#include "shell/Sistema.h"
#include "shell/Twips.h"
#include "programs/frmMsgEx.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace vuded {

class DuePassi;
class FinestraFiglia;

// The mode label text of ModoStrumento (0 ARR PLAY, 1 SONG PLAY, 2 GLOBAL); "" for other values.
std::string TestoModo(int modo);

// The menu caption of recent-file entry k (0..7): "&" & k + 1 & two spaces & the path, shortened
// to about 35 characters.
std::string RecentFileCaption(const std::array<std::string, 8>& recentFiles, int k);

// Kinds of the windows without a tag, for the menu table: the MIDI monitor (tool window 19 of
// the settings) and the About box.
constexpr int kKindMsgEx = 19;
constexpr int kKindAbout = 20;

class frmMain : public QMainWindow, public FinestraPrincipale {
  Q_OBJECT
 public:
  explicit frmMain(Sistema& sys, QWidget* parent = nullptr);
  ~frmMain() override;

  QMdiArea* mdiArea;

  // Status line: the strip (300 twips high) with its six labels.
  QWidget* BarraStato;
  QLabel* EtichettaStato;           // status message
  QLabel* EtichettaVersione;        // fixed text: the program and its version
  QLabel* EtichettaModo;            // instrument mode
  QLabel* EtichettaUltimoStile;     // last style file sent
  QLabel* EtichettaArrInviato;      // arrangement sent last
  QLabel* EtichettaProgramInviato;  // program sent last

  // Menus. Menu titles are QMenu (enable them with setEnabled); items are QAction.
  QMenu* mnuFile;
  QAction* mnuNewArr;
  QAction* mnuNewPcg;
  QAction* mnuOpenArrU;
  QAction* mnuOpenPcgU;
  QAction* mnuChiudi;
  QAction* mnuSalva;
  QAction* mnuSalvaAs;
  QAction* mnuExit;
  QAction* mnuSep16;
  std::array<QAction*, 8> mnuRecentFile{};

  QMenu* mnuModifica;  // also the pop-up menu of the list windows
  QAction* mnuTaglia;
  QAction* mnuCopia;
  QAction* mnuIncolla;
  QAction* mnuWFindID;
  QAction* mnuAggArr;

  QMenu* mnuView;
  QAction* mnuWArrA;
  QAction* mnuWArrB;
  QAction* mnuWProgA;
  QAction* mnuWProgB;
  QAction* mnuWProgC;
  QAction* mnuWProgD;
  QAction* mnuWProgE;
  QAction* mnuWDrum;
  QAction* mnuWPerc;
  QAction* mnuGlobalParam;
  QAction* mnuMsgEx;
  QAction* mnuWEditDBArr;
  QAction* mnuTastiera;

  QMenu* mnuPreferenze;
  QMenu* mnuLingua;
  QAction* mnuItaliano;
  QAction* mnuInglese;
  QAction* mnuMIDIThru;
  QAction* mnuCaricaArr;
  QAction* mnuCaricaStiliArr;
  QAction* mnuCaricaStiliNuovoArr;
  QAction* mnuVisualizzaPrograms;
  QAction* mnuCaricaPrograms;
  QAction* mnuChangeProgram;
  QAction* mnuRdOnly;
  QAction* mnuVisBarraStato;
  QAction* mnuAddi5DBArr;

  QMenu* mnuWindow;  // also lists the open child windows
  QAction* mnuWCascade;

  QMenu* mnuHelp;
  QAction* mnuGuida;
  QAction* mnuInfo;

  // Reopening timers (10 ms, single shot): TimerRiapriFinestra[k] reopens the window of kind k
  // (1, 2, 5..11, 14); TimerRiapriArrU, once those are done, the user arrangement files. How many
  // windows were to be reopened at the start, and how many have been.
  std::array<QTimer*, 15> TimerRiapriFinestra{};
  QTimer* TimerRiapriArrU;
  int NumFinestreDaRiaprire = 0;
  int NumFinestreRiaperte = 0;
  // The second phase of Update i5DBArr (the database clean-up).
  QTimer* TimerAggArr;

  // The user guide's text (at most 32000 characters).
  static constexpr int kLenTestoGuida = 32000;
  QString TestoGuida;

  // The load: status line, captions, menus, check marks, program-file windows of the last run,
  // placement. Run once, before the window is shown.
  void MDIForm_Load();

  // View menu.
  void mnuWArrA_Click();
  void mnuWArrB_Click();
  void mnuWProgA_Click();
  void mnuWProgB_Click();
  void mnuWProgC_Click();
  void mnuWProgD_Click();
  void mnuWProgE_Click();
  void mnuWDrum_Click();
  void mnuWPerc_Click();
  void mnuWEditDBArr_Click();
  void mnuWFindID_Click();
  void mnuWCascade_Click();
  void mnuGlobalParam_Click();
  void mnuTastiera_Click();
  void mnuMsgEx_Click();

  // Show procedures: enable the menus, count the window, show it modeless.
  void ShowArrAB();
  void ShowArrU();
  void ShowPcgU(int kind);
  // A new arrangement file window (frmArrNew) from the prepared buffers, with the lowest free
  // number 1 to 10; New Arr goes off when no number is left.
  void ShowArrNew();
  // Opens the program file base & ".pcg" (when exactly 14255 bytes) or base & ".pcc" in a
  // program-file window (either extension in any case, as the file is named). base comes back
  // with the extension tried last. Returns 0 when a window
  // was opened, 1 otherwise (all slots in use, or the file did not load).
  int OpenPcgFile(std::string& base) override;
  // Shows ModoStrumento in EtichettaModo.
  void AggModeLabel();

  // Menu enabling after the active child window and its selection (MenuFinestre.cpp): the
  // clipboard items, Close, Save and Save As for the active child; the Edit title from its three
  // items; the Window menu and Close from the open-window counters; Cut, Copy and Paste off.
  void AggMenuTagliaCopia();
  void AggMenuModifica();
  void AggMenuFinestre();
  void DisabEditMenu();
  // A new arrangement database exists: Update i5DBArr and the Edit title on, Find Arrangement (ID)
  // and View > i5DBArr on unless their window is open.
  void AbilitaMenuDBArr();

  // Options (Opzioni.cpp; each click has already toggled the item's check mark).
  void mnuCaricaArr_Click();
  void mnuCaricaStiliArr_Click();
  void mnuCaricaStiliNuovoArr_Click();
  void mnuVisualizzaPrograms_Click();
  void mnuCaricaPrograms_Click();
  void mnuChangeProgram_Click();
  void mnuRdOnly_Click();
  void mnuVisBarraStato_Click();
  void mnuAddi5DBArr_Click();
  void mnuMIDIThru_Click();
  void mnuItaliano_Click();
  void mnuInglese_Click();

  // Other commands.
  void mnuChiudi_Click();
  void mnuExit_Click();  // Uscita.cpp
  // Update i5DBArr in its two phases: a click while TimerAggArr is armed shows the status text and
  // arms it; its tick (TimerAggArr_Timer) calls the handler again, which runs the clean-up.
  void mnuAggArr_Click();
  void mnuGuida_Click();
  void mnuInfo_Click();

  // File and Edit commands (file dialogs, save, recent files, clipboard).
  void mnuNewArr_Click();
  void mnuNewPcg_Click();
  void mnuOpenArrU_Click();
  void mnuOpenPcgU_Click();
  void mnuSalva_Click();
  void mnuSalvaAs_Click();
  void mnuRecentFile_Click(int k);
  void mnuTaglia_Click();
  void mnuCopia_Click();
  void mnuIncolla_Click();

  // The reopening timers' ticks (Riapertura.cpp): the window of kind k; the user arrangement
  // files.
  void TimerRiapriFinestra_Timer(int k);
  void TimerRiapriArrU_Timer();
  // The tick of Update i5DBArr's second phase.
  void TimerAggArr_Timer();

  // The exit's two halves (Uscita.cpp); MDIForm_Unload returns true when the exit is refused
  // (Cancel).
  void MDIForm_QueryUnload();
  bool MDIForm_Unload();

  // FinestraPrincipale: what the child windows ask of the main window.
  QMdiSubWindow* AggiungiFiglio(QWidget* widget) override;
  void PosizionaFiglio(QMdiSubWindow* finestra, int top, int left, int height = -1, int width = -1) override;
  void AttivaFiglio(QMdiSubWindow* finestra) override;
  void MostraUltimoStile(const std::string& nome) override;
  void MostraArrInviato(const std::string& nome) override;
  void MostraProgramInviato(const std::string& nome) override;
  void Notifica(EventoFinestra evento, FinestraFiglia& finestra) override;
  void MostraMenuModifica(FinestraFiglia& finestra, const QPoint& globale) override;
  void Comando(ComandoPrincipale comando) override;
  void ApriFinestra(int kind) override;
  // What a window without a tag (the About box) reports, by its kind in the menu table.
  void NotificaSenzaTag(EventoFinestra evento, int kind);
  // The active child's document holder (null when no child window with a tag is active).
  FinestraFiglia* FigliaAttiva() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreaMenu();
  void CreaBarraStato();
  void DisponiBarraStato();
  void CaricaCaptionMenu();
  // Reopening the last run's windows (Riapertura.cpp): the program files, the timers of the
  // other windows, the user arrangement files.
  void RiapriPcgU();
  void ArmaRiaperture();
  void RiapriArrU();
  // The open child window of a kind, among the windows really in the MDI area; null for none.
  QMdiSubWindow* FinestraDiKind(int kind) const;
  void ImpostaPosizione();
  // A child never smaller than its layout allows.
  void LimitaFiglio(QMdiSubWindow* finestra);
  void SalvaPosizione();
  void AnnullaChiusura();  // Uscita.cpp
  void ElencoFinestre();
  void ApriBanca(int bank);
  void ApriBancaPcg(int kind);
  void frmMain_ShowPcgAE();
  void frmMain_ShowDrum();
  void CambiaLingua(int lingua, QAction* voce, QAction* altra);  // Opzioni.cpp

  // The menu table's steps (MenuFinestre.cpp): a show procedure or View handler is about to open
  // a window of kind; a window of kind became the active child (f: its tag holder, null for the
  // monitor); a window reported an event.
  void MenuApertura(int kind);
  void MenuAttivazione(int kind, FinestraFiglia* f);
  void MenuEvento(EventoFinestra evento, int kind, FinestraFiglia* f);
  // The database editor's Edit items: the Edit title follows a selected row, Cut a selected entry
  // row (2 and above).
  void MenuEditDBArr(FinestraFiglia* f);
  // The View item of a window kind (the menu table's View column; Find's is in the Edit menu,
  // the About box's in Help); null for a kind without one.
  QAction* VoceVista(int kind) const;

  // The child windows of later parts of the program: each creates its window, puts it into the
  // MDI area and shows it.
  void MostraArrAB(int bank);
  void MostraArrU(int slot);
  void MostraPcgU(int slot);
  void MostraPcgNew(int slot);
  void MostraPcgAE(int kind);
  void MostraDrum(int kind);
  void MostraFindID();
  void MostraEditDBArr();
  void MostraGlobalParam();
  void MostraTastiera();
  // The clean-up of Update i5DBArr (second phase); false when it had to wait for another run.
  bool AggiornaDBArr();

  std::unique_ptr<MonitorMsgEx> monitor_;
  std::unique_ptr<DuePassi> passiAggArr_;
  QList<QAction*> vociFinestre_;
  // The click handler of each menu item CreaMenu connects to one.
  QHash<const QAction*, void (frmMain::*)()> clickVoci_;
  // Open flags of the saved file-window records before the exit unmarked them.
  std::array<int, 17> apertiArr_{};
  std::array<int, 17> apertiPcg_{};
  bool distrutta_ = false;
  bool verificaInvio_ = false;
  // The status line follows a send on its way (bytes left, a late cycle's warning).
  void SeguiInvio();
  // The exit waits, painting, for the bytes still on their way before it closes the MIDI port
  // (Uscita.cpp): the child windows are closed already (figliChiusi_), the timer follows the send
  // and, once it is over, goes on with the exit.
  void AttendiFineInvio();
  void TimerUscita_Timer();
  QTimer* timerUscita_ = nullptr;
  bool uscitaInAttesa_ = false;
  bool figliChiusi_ = false;
};

}  // namespace vuded
