#pragma once
// The first-run language dialog: two option buttons and OK, the default button (Return). Closing
// it without a confirmed choice ends the first start.
#include <QDialog>

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vuded {

class frmLingua : public QDialog {
  Q_OBJECT
 public:
  explicit frmLingua(QWidget* genitore = nullptr);

  QLabel* EtichettaScelta;
  QRadioButton* SceltaLingua[2];
  QPushButton* CommOK;

  // 1 Italian, 2 English, 0 while no option has been clicked.
  int Lingua() const { return lingua_; }
  bool Confermata() const { return confermata_; }
  // The language confirmed with OK, or 0 when the dialog was closed otherwise.
  int Scelta() const { return confermata_ ? lingua_ : 0; }

  // Shows the dialog modally; the result of Scelta().
  static int Chiedi(QWidget* genitore = nullptr);

 protected:
  // Escape does not close the dialog: only OK or the window frame do.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void SceltaLingua_Click(int indice);
  void CommOK_Click();

  int lingua_ = 0;
  bool confermata_ = false;
};

}  // namespace vuded
