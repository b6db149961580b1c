#pragma once
// The global-parameter editor: the set list ("DEFAULT", "User 1".."User 8"), the first tab (master
// tune, key transpose, damper polarity, the assignable pedals, main and sub scale, the curves, the
// global channel) and the user-scale tab, the two resets, GLOBAL and Close. The logic lives in
// GlobalParam (programs/GlobalParam.h); this window runs it from its controls and shows its state.
// A tool window: it counts itself in NumWinTool and its View item is off while it is open.
#include <QWidget>
#include <array>

#include "core/files/WinImage.h"
#include "programs/GlobalParam.h"
#include "shell/FinestraFiglia.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vuded {

class CursoreVerticale;
class FinestraPrincipale;
class Sistema;

class frmGlobalParam : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmGlobalParam(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmGlobalParam() override;

  WinImage& Tag() override { return tag_; }

  QListWidget* ListaSet;        // the sets
  QTabWidget* SchedeParametri;  // the first tab and the user scale's
  CursoreVerticale* CursoreMasterTune;
  QLabel* EtichettaMasterTune;
  // Key transpose, velocity and after-touch curves, main and sub scale, the two pedals, the global
  // channel (kComboCanale).
  std::array<QComboBox*, kNumComboParametri> ComboParametri{};
  QRadioButton* SceltaDamperMeno;  // damper polarity "-"
  QRadioButton* SceltaDamperPiu;   // damper polarity "+"
  std::array<CursoreVerticale*, kNumScalaUtente> CursoriScalaUtente{};  // the user scale, C..B
  std::array<QLabel*, kNumScalaUtente> EtichetteScalaUtente{};  // their values
  QPushButton* CommResetMT;
  QPushButton* CommResetUS;
  QPushButton* CommGlobal;
  QPushButton* CommClose;

  const StatoGlobalParam& Stato() const { return st_; }

  void Form_Load();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreaControlli();
  void Aggiorna();

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  StatoGlobalParam st_;
  GlobalParam logica_;
  bool caricata_ = false;
  bool scaricata_ = false;
};

}  // namespace vuded
