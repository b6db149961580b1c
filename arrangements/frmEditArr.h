#pragma once
// The arrangement editor: one child window over the working record sys.editArr.RecArr. Its
// controls are built from the control table (TabControlli, RecArr.h): every change is written
// into the record and, for most controls, sent at once as a parameter change. The record goes
// back into its window only through AggFileArr (on Yes at the questions about the changes).
//
// Opened through the editor link (LinkEditArr) by the arrangement bank and user arrangement
// windows, after they have filled the record with EstraiArr.
#include <QPalette>
#include <QWidget>
#include <array>

#include "arrangements/RecArr.h"
#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QSlider;
class QTabWidget;

namespace vuded {

class FinestraPrincipale;
class Sistema;

class frmEditArr : public QWidget, public FinestraFiglia {
  Q_OBJECT
 public:
  // Creates the editor in main's MDI area on the record as it is, runs its load and shows it; an
  // open editor is brought to the front instead (its controls are left as they are). Returns its
  // frame.
  static QMdiSubWindow* Mostra(FinestraPrincipale& main);

  frmEditArr(Sistema& sys, FinestraPrincipale& main, QWidget* parent = nullptr);
  ~frmEditArr() override;

  // FinestraFiglia: the tag holds the one character of kind 16.
  WinImage& Tag() override { return tag_; }

  // Controls, as arrays by the indexes the program uses (unused indexes stay null).
  QTabWidget* SchedeEditor;                         // two pages of frames
  std::array<QLineEdit*, 19> CampiTesto{};          // 0 name, 1 style, 3 + 2t program, 4 + 2t label
  std::array<QComboBox*, 56> ComboParametri{};      // the record's choices, global and per track
  std::array<QCheckBox*, 9> CaselleParametri{};     // 0-3 switches, 4-8 chord scanning type
  std::array<QSlider*, 3> CursoriOrizzontali{};     // effect 1 value, effect 2 value, split point
  std::array<QSlider*, 18> CursoriVerticali{};      // tempo; 2 + 2t volume, 3 + 2t pan
  std::array<QLabel*, 26> EtichetteValori{};        // 0 split note, 1 + 2t, 2 + 2t, 23-25
  std::array<QPushButton*, 16> PulsantiMuteSolo{};  // 2t mute "M", 2t + 1 solo "S" of track t

  // Window events. Form_Load runs once the window is in the MDI area; Form_Unload returns false
  // when the user cancelled at the question about the changes (the window stays open).
  void Form_Load();
  void Form_Activate() override;
  bool Form_Unload();

  // Control events (index = index in the control's array).
  void ComboParametri_Click(int index);
  void ComboParametri_Change(int index);
  void CaselleParametri_Click(int index);
  void CursoriOrizzontali_Change(int index);
  void CursoriVerticali_Change(int index);
  void PulsantiMuteSolo_Click(int index);
  void CampiTesto_Click(int index);
  void CampiTesto_KeyUp(int index);
  // Ends pick mode: the selected program field gets its normal colours back.
  void frmEditArr_DeselCampoProgram();

  // Fills every control from the record (VisualizzaArr); the handlers stay silent meanwhile.
  void VisualizzaArr();
  // Shows a program picked into the track of program field campo (3 + 2t).
  void MostraProgram(int campo, const ProgramTraccia& p);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void CreaControlli();
  void MostraVista(const VistaEditArr& v);
  // The value label of control c (when it has one) for valore.
  void MostraValore(const VoceControllo& c, int valore);
  // A change of control c to valore, from its handler.
  void Cambio(const VoceControllo& c, int valore);
  void ColoriNormali(int campo);
  void ColoriSelezione(int campo);
  void DipingiMuteSolo();
  ContestoEdit Contesto();

  Sistema& sys_;
  FinestraPrincipale& main_;
  WinImage tag_;
  QPalette paletteCampo_;     // the program fields' normal colours
  QPalette palettePulsante_;  // the mute and solo buttons' normal colour
  bool scaricata_ = false;
};

}  // namespace vuded
