// Edit > Cut, Copy and Paste of the main window: the internal clipboard (core/files/Appunti) on
// the active child's document. The handlers read what the window's controls show (its list by the
// child-window interface; the styles box, the ID box, CommLoad and CommLS by name, where the window
// has them), run the command and put back what changed; Cut and Paste then bring the Edit items up
// to date.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

#include "app/frmMain.h"
#include "core/files/Appunti.h"
#include "core/files/Finestre.h"
#include "shell/FinestraFiglia.h"
#include "shell/TestoLatin1.h"

namespace vuded {

namespace {

// The box a Cut empties beside the styles box: the ID box, or in a new file's window (which has no
// ID) the program-source box that stands in its place.
QLineEdit* CasellaID(QWidget& finestra) {
  if (auto* id = finestra.findChild<QLineEdit*>("TestoID")) return id;
  return finestra.findChild<QLineEdit*>("TestoSorgentePcg");
}

// What the window's controls show.
VistaAppunti LeggiVista(QWidget& finestra, FinestraFiglia& figlia) {
  VistaAppunti v;
  if (QListWidget* lista = figlia.Lista()) {
    for (int i = 0; i < lista->count(); ++i) {
      v.righe.push_back(DaLatin1(lista->item(i)->text()));
      v.selezionate.push_back(lista->item(i)->isSelected());
    }
    v.corrente = lista->currentRow();
  }
  if (auto* stili = finestra.findChild<QComboBox*>("ComboStili")) {
    for (int i = 0; i < stili->count(); ++i) v.stili.push_back(DaLatin1(stili->itemText(i)));
    v.testoStile = DaLatin1(stili->currentText());
  }
  if (auto* id = CasellaID(finestra)) v.testoID = DaLatin1(id->text());
  return v;
}

void Abilita(QWidget& finestra, const char* nome, int stato) {
  if (stato < 0) return;
  if (auto* b = finestra.findChild<QPushButton*>(nome)) b->setEnabled(stato == 1);
}

// Puts back into the controls what the command changed.
void ScriviVista(QWidget& finestra, FinestraFiglia& figlia, const VistaAppunti& prima, const VistaAppunti& v) {
  if (QListWidget* lista = figlia.Lista()) {
    const std::size_t n = std::min(static_cast<std::size_t>(lista->count()), v.righe.size());
    for (std::size_t i = 0; i < n; ++i)
      if (i >= prima.righe.size() || v.righe[i] != prima.righe[i])
        lista->item(static_cast<int>(i))->setText(Latin1(v.righe[i]));
  }
  if (auto* stili = finestra.findChild<QComboBox*>("ComboStili")) {
    const bool voci = v.stili != prima.stili;
    if (voci || v.testoStile != prima.testoStile) {
      const QSignalBlocker blocco(stili);
      if (voci) {
        stili->clear();
        for (const std::string& s : v.stili) stili->addItem(Latin1(s));
      }
      // A style just added is the selected item; an emptied text shows nothing.
      const int i = v.testoStile.empty()
                        ? -1
                        : stili->findText(Latin1(v.testoStile), Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (i >= 0) {
        stili->setCurrentIndex(i);
      } else {
        stili->setCurrentIndex(-1);
        if (stili->isEditable()) stili->setEditText(Latin1(v.testoStile));
      }
    }
  }
  if (v.testoID != prima.testoID)
    if (auto* id = CasellaID(finestra)) id->setText(Latin1(v.testoID));
  Abilita(finestra, "CommLoad", v.commLoad);
  Abilita(finestra, "CommLS", v.commLS);
}

// Cut or Paste (comando) on the window's view: what it changed is put back into the controls, and a
// user program file takes its window number and caption from the document.
void ModificaVista(Sistema& sys, QWidget& finestra, FinestraFiglia& figlia,
                   const std::function<bool(WinImage&, VistaAppunti&, AmbienteAppunti&)>& comando) {
  VistaAppunti v = LeggiVista(finestra, figlia);
  const VistaAppunti prima = v;
  AmbienteAppunti amb{sys.msg, sys.file, sys.nomi.StyleNames, sys.avvio.PathSty};
  WinImage& img = figlia.Tag();
  if (!comando(img, v, amb)) return;
  ScriviVista(finestra, figlia, prima, v);
  if (img.Kind() == KindPcgU || img.Kind() == KindPcgNew) {
    sys.fin.SlotPcgU = img.NumFinestra();
    finestra.setWindowTitle(TestoMisto(CaptionFinestra(img, sys.msg)));
  }
}

}  // namespace

void frmMain::mnuCopia_Click() {
  FinestraFiglia* figlia = FigliaAttiva();
  QMdiSubWindow* s = mdiArea->currentSubWindow();
  if (!figlia || !s || !s->widget()) return;
  // A window without a selection directory (drum kits, tool windows) leaves the clipboard as it is.
  Copia(sys.clip, figlia->Tag(), LeggiVista(*s->widget(), *figlia));
}

void frmMain::mnuTaglia_Click() {
  FinestraFiglia* figlia = FigliaAttiva();
  QMdiSubWindow* s = mdiArea->currentSubWindow();
  if (!figlia || !s || !s->widget()) return;
  if (figlia->Taglia()) return;  // a window with a Cut of its own (the database editor)
  ModificaVista(sys, *s->widget(), *figlia, [this](WinImage& img, VistaAppunti& v, AmbienteAppunti& amb) {
    return Taglia(sys.clip, img, v, amb);
  });
  AggMenuTagliaCopia();
}

void frmMain::mnuIncolla_Click() {
  FinestraFiglia* figlia = FigliaAttiva();
  QMdiSubWindow* s = mdiArea->currentSubWindow();
  if (!figlia || !s || !s->widget()) return;
  ModificaVista(sys, *s->widget(), *figlia, [this](WinImage& img, VistaAppunti& v, AmbienteAppunti& amb) {
    if (!sys.clip.ClipImage.Vuota()) sys.clip.ClipKind = sys.clip.ClipImage.Kind();
    return Incolla(sys.clip, img, v, amb);
  });
  AggMenuTagliaCopia();
}

}  // namespace vuded
