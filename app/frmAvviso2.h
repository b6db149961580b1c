#pragma once
// The notice window: caption "i5 Plinvar", a text (EtichettaAvviso) and a Close button. It opens centred
// on the main window and stays until closed. The style-file reader reports a file that is not a
// style file through it (QtPrompts::MostraAvviso).
#include <QDialog>

class QLabel;
class QPushButton;

namespace vuded {

class frmAvviso2 : public QDialog {
  Q_OBJECT
 public:
  explicit frmAvviso2(QWidget* genitore = nullptr);

  QLabel* EtichettaAvviso;
  QPushButton* CommClose;

  // Centres the window on principale (whole twips, as the classic form did): top = main height
  // \ 2 - own height \ 2, left = main width \ 2 - own width \ 2, in principale's coordinates.
  void Form_Load(const QWidget* principale);
  void CommClose_Click();

  // The place Form_Load gives a window of size propria on a main window of size principale, in
  // twips relative to the main window's top left.
  static QPoint Centro(const QSize& principaleTwips, const QSize& propriaTwips);
};

}  // namespace vuded
