#pragma once
// The About window: title, version and OK. While it is open the Help menu's About item is
// disabled.
#include <QWidget>

class QLabel;
class QPushButton;

namespace vuded {

class frmMain;

class frmAbout : public QWidget {
  Q_OBJECT
 public:
  explicit frmAbout(frmMain& main, QWidget* genitore = nullptr);

  QLabel* lblTitle;
  QLabel* lblVersion;
  QPushButton* cmdOK;

  // Load: top-left corner, texts in the current language, mnuInfo disabled. Call after the
  // window has been put into its sub-window.
  void Form_Load();
  void cmdOK_Click();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  frmMain& main_;
  bool scaricata_ = false;
};

}  // namespace vuded
