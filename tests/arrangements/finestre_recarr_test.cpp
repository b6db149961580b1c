// AggFileArr through the shell's windows: the bank and user arrangement windows found by kind and
// window number, their document and their list line.
#include "arrangements/FinestreRecArr.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiSubWindow>
#include <QWidget>

#include "shell/FinestraFiglia.h"
#include "core/messages/ScriptedPrompts.h"

namespace vuded {
namespace {

class FinestraArr : public QWidget, public FinestraFiglia {
 public:
  explicit FinestraArr(WinImage img) : img_(std::move(img)) {
    for (int i = 0; i < 64; ++i) lista_.addItem(QString::fromLatin1("%1  Old").arg(i + 11));
  }
  WinImage& Tag() override { return img_; }
  QListWidget* Lista() override { return &lista_; }

 private:
  WinImage img_;
  QListWidget lista_;
};

TEST(FinestreRecArr, WritesIntoTheUserWindowOfThatNumberAndRenamesItsLine) {
  StatoFinestre fin;
  std::string file(kLenFileArr, ' ');
  QMdiSubWindow sub;
  auto* w = new FinestraArr(WinImage::ArrU("/dati/Songs", file, std::string(), false, 6, 1));
  sub.setWidget(w);
  fin.FormArrU[6] = &sub;

  StatoEditArr st;
  NomiStrumento nomi;
  ASSERT_TRUE(EstraiArr(st.RecArr, w->Tag(), 2, nomi));
  CambiaNome(st, "Bolero");
  ScriptedPrompts prompts;
  Messaggi msg(prompts);
  FinestreRecArr finestre(fin);

  ASSERT_EQ(AggFileArr(st, finestre, msg), 0);
  EXPECT_EQ(w->Tag().NomeArr(2), "Bolero    ");
  EXPECT_TRUE(w->Tag().ArrModificati());
  EXPECT_EQ(w->Lista()->item(2)->text(), QString("13  Bolero    "));

  EXPECT_EQ(finestre.ImmagineArr(KindArrU, 5), nullptr);  // no window in slot 5
  EXPECT_EQ(finestre.ImmagineArr(KindArrA, 0), nullptr);  // bank A not open
  EXPECT_EQ(finestre.ImmagineArr(KindArrU, 17), nullptr);
}

}  // namespace
}  // namespace vuded
