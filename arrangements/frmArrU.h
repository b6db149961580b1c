#pragma once
// The window on one user arrangement file (".arr") with its two side files of the same name: the
// style file (".sty", up to four user styles, held in the image's style part) and the program file
// (".pcg"/".pcc"). The 64 arrangements in four columns, the styles they use, the arrangement ID
// and where the tracks take their programs from. A selection sends the arrangement, ARR PLAY and,
// when the options ask and the instrument does not hold them already, the file's user styles on a
// later tick.
//
// The window of slot sys.fin.SlotArrU is built by the main window's ShowArrU once the opener has read the
// file into sys.file.BufFileArr and set DirCorrente, NomeFileArr and RdOnlyArr, or once the saved
// record ArrWinTab(slot) marks it for reopening (Mostra below).
#include <QWidget>
#include <array>
#include <string>

#include "shell/DuePassi.h"
#include "arrangements/EditorLink.h"
#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace vuded {

class FinestraPrincipale;
class Sistema;
class ListaColonne;

// User style k (0..3) of an arrangement record: style number 48 + k ("0".."3") with source 0;
// -1 when the record names no user style.
int StileUtente(const std::string& rec);
// Track t (0..7: Drum, Percussion, Bass, ACC1..3, KBD1, KBD2) of the record plays a user program of the file's program file (program 64..127 with
// bank byte 1).
bool ProgramUtente(const std::string& rec, int t);

class frmArrU : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the window of slot sys.fin.SlotArrU in main's MDI area, runs its load and shows it.
  // Returns its frame; null when the slot is not 1..16.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main, EditorLink& editor = EditorAssente());

  frmArrU(Sistema& sys, FinestraPrincipale& main, EditorLink& editor = EditorAssente(),
          QWidget* parent = nullptr);
  ~frmArrU() override;

  // FinestraFiglia.
  WinImage& Tag() override { return tag_; }
  QListWidget* Lista() override;
  QPushButton* CommEdit() override { return CommEdit_; }
  QPushButton* CommAdd() override { return CommAdd_; }
  EditorLink* Editor() override { return &editor_; }

  // Controls.
  ListaColonne* ListaArr;       // the 64 arrangements in four columns
  QComboBox* ComboStili;        // the styles the arrangements use; the selected one's style
  QLineEdit* TestoID;           // the database ID of the file, or of the selected arrangement
  QLineEdit* TestoSorgentePcg;  // "User" or "Internal": where the selected arrangement's tracks
                                // take their programs from
  QLabel* EtichettaSorgentePcg = nullptr;  // "Program"
  QLabel* EtichettaID = nullptr;           // "ID"
  QLabel* EtichettaStile = nullptr;        // "Style"
  QPushButton* CommArrPlay;
  QPushButton* CommEdit_;
  QPushButton* CommLoad;
  QPushButton* CommLS;
  QPushButton* CommLoadPcg;
  QPushButton* CommLoadAll;
  QPushButton* CommAdd_;
  QPushButton* CommClose;
  // Timers, 10 ms and stopped at design. The second phases: TimerSelezione of the selection,
  // TimerLoadArr of Load Arr, TimerLoadStyles of Load Styles, TimerLoadPcg of Load Pcg/c,
  // TimerAddDBArr of Add i5DBArr. Load All's steps (TimerLoadAll), the wait for the program-file
  // window Load Pcg/c has opened (TimerAttesaPcg), the automatic loading chain (TimerCaricaArr,
  // TimerCaricaSty(0), TimerCaricaPcg) and the find hand-off (TimerFindID).
  QTimer* TimerSelezione = nullptr;
  QTimer* TimerLoadArr = nullptr;
  QTimer* TimerLoadStyles = nullptr;
  QTimer* TimerLoadPcg = nullptr;
  QTimer* TimerAddDBArr = nullptr;
  QTimer* TimerLoadAll;
  QTimer* TimerCaricaArr;
  std::array<QTimer*, 2> TimerCaricaSty{};
  QTimer* TimerCaricaPcg;
  QTimer* TimerAttesaPcg;
  QTimer* TimerFindID;

  // Window events. Form_Load runs once the window is in the MDI area; Form_QueryUnload returns
  // true to cancel closing.
  void Form_Load();
  void Form_Activate() override;
  bool Form_QueryUnload();
  void Form_Unload();

  // The selection (public: the find hand-off runs it too). Two-phase on TimerSelezione.
  void ListaArr_Click();
  void ListaArr_DblClick();
  void ListaArr_KeyDown(int keyCode, int shift);
  void ListaArr_MouseUp(int button, int shift, int x, int y);
  void CommArrPlay_Click();
  void CommEdit_Click();
  void CommClose_Click();
  // Load Styles: the style dump of the style part, then ARR PLAY; this file becomes the last style
  // file sent. Two-phase on TimerLoadStyles.
  void CommLS_Click();
  // Load Arr: the 64 arrangements in one dump (two-phase on TimerLoadArr); its tick then runs the
  // styles and programs steps of the loading chain (TimerCaricaSty(0)).
  void CommLoad_Click();
  // Load Pcg/c: the programs of the program file beside this file, up to its last named one, in
  // one dump through its program-file window (two-phase on TimerLoadPcg); the file is checked at
  // every call, and opened in a window first when none is open on it (sent on TimerAttesaPcg's
  // tick).
  void CommLoadPcg_Click();
  // Load All: arrangements, styles, programs in turn; the state lives in TimerLoadAll's interval
  // (10 idle, 11 arrangements, 12 styles' status text, 13 styles and then the programs).
  void CommLoadAll_Click();
  void CommAdd_Click();
  // The database has given the file the ID id (0: none): the window's record keeps it and the ID
  // box shows it at once (empty for none).
  void MostraIDArr(int id);

  // Ticks of the timers with work of their own. The loading chain: TimerCaricaArr (the
  // arrangements when mnuCaricaArr is checked), TimerCaricaSty(0) (the styles when
  // mnuCaricaStiliArr is checked and the instrument does not hold them), TimerCaricaPcg (the
  // programs when mnuCaricaPrograms is checked; the chain ends and the window comes to the front).
  // The second phases (each runs its action again, now doing the work).
  void TimerSelezione_Timer();
  void TimerLoadArr_Timer();
  void TimerLoadStyles_Timer();
  void TimerLoadPcg_Timer();
  void TimerAddDBArr_Timer();
  void TimerLoadAll_Timer();
  void TimerCaricaArr_Timer();
  void TimerCaricaSty_Timer(int index);
  void TimerCaricaPcg_Timer();
  void TimerAttesaPcg_Timer();
  void TimerFindID_Timer();

  // True from the start of the load to its end (clicks are ignored meanwhile).
  bool InCaricamento() const { return caricamento_; }
  // 14 while the next selection is the first one after the window was opened for the find window.
  int ApertaDaFindID() const { return apertaDaFindID_; }

  // Line i (0..63) of the list, and its replacement (the editor renames the source line).
  std::string RigaLista(int i) const;
  void SetRigaLista(int i, const std::string& riga);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QMdiSubWindow* Cornice() const;
  void Disponi();
  void CaricaLista(bool& usaStiliUtente);
  void CaricaStiliLaterali();
  // The arrangement database's ID of the file at path (without extension); 0 when it has none.
  int CercaIDArr(const std::string& path);
  // The ID box's text: empty when the file has no ID (id 0), else the file's ID, or the ID of
  // arrangement idx when idx is 0..63.
  static QString TestoIDArr(int id, int idx);
  // The automatic loading chain of a file the user has just opened (its first step).
  void CaricaAutomatica();
  // Whether the instrument must be sent this file's styles (it does not hold them already).
  bool StiliDaInviare();
  // The style dump of the style part and ARR PLAY, this file recorded as the last style file
  // sent; nothing when the style part holds no style file.
  void InviaStiliFile();
  // The programs 0 to the last named one of the program-file window in frame s, in one dump.
  void InviaProgramsFinestra(QMdiSubWindow* s);
  // The end of every selection that the editor follows: ask about its changes, then refill it.
  void AggiornaEditor(int idx);

  Sistema& sys_;
  FinestraPrincipale& main_;
  EditorLink& editor_;
  WinImage tag_;
  DuePassi passiClick_;
  DuePassi passiLoad_;
  DuePassi passiStili_;
  DuePassi passiPcg_;
  DuePassi passiAdd_;
  int slotAttesaPcg_ = 0;  // the program-file window Load Pcg/c has just opened
  bool caricamento_ = false;
  int apertaDaFindID_ = 0;
};

}  // namespace vuded
