/*
 * Each editor-link call reads or writes the shared editor state in sys_.editArr, or passes that
 * state on to the free functions of the arrangement record code, together with the window state,
 * the instrument names and the message sink. Calls that touch the editor window go through
 * Finestra(), and they do nothing when no editor frame is registered.
 */
#include "arrangements/LinkEditArr.h"

#include <QMdiSubWindow>

#include "arrangements/FinestreRecArr.h"
#include "arrangements/frmEditArr.h"
#include "shell/Sistema.h"

namespace vuded {

frmEditArr* LinkEditArr::Finestra() const {
  // Null when no editor frame is registered. The frame's widget is cast back to frmEditArr, so a
  // frame holding any other widget also yields null.
  const vuded::Finestra& f = sys_.fin.FormEditArr;
  return f ? qobject_cast<frmEditArr*>(f->widget()) : nullptr;
}

bool LinkEditArr::EditArrAperto() const { return sys_.editArr.EditArrAperto; }

bool LinkEditArr::EditArrModificato() const { return sys_.editArr.EditArrModificato; }

void LinkEditArr::SetEditArrModificato(bool modificato) {
  sys_.editArr.EditArrModificato = modificato;
}

std::string LinkEditArr::CaptionEditArr() const { return sys_.editArr.Caption; }

int LinkEditArr::KindSorgenteRecArr() const { return sys_.editArr.RecArr.KindSorgente(); }

int LinkEditArr::NumFinestraSorgenteRecArr() const {
  return sys_.editArr.RecArr.NumFinestraSorgente();
}

void LinkEditArr::EstraiArr(const WinImage& image, int idx) {
  vuded::EstraiArr(sys_.editArr.RecArr, image, idx, sys_.nomi);
}

void LinkEditArr::VisualizzaArr() {
  if (frmEditArr* w = Finestra()) w->VisualizzaArr();
}

int LinkEditArr::AggFileArr() {
  // The window source lives only for this call. It wraps the window state so that AggFileArr can
  // reach the source image and its list line.
  FinestreRecArr finestre(sys_.fin);
  return vuded::AggFileArr(sys_.editArr, finestre, sys_.msg);
}

void LinkEditArr::MostraEditArr() {
  frmEditArr::Mostra(main_);
}

bool LinkEditArr::ChiudiEditArr() {
  QMdiSubWindow* cornice = sys_.fin.FormEditArr;
  if (!cornice) return true;
  // The flag is cleared first, so only a refusal during this close can set it again.
  // RichiestaChiusuraEditArr sets it on Cancel or on a failed save. close() returns false when the
  // window refuses.
  sys_.editArr.EditArrAnnullato = false;
  return cornice->close();
}

bool LinkEditArr::AssegnaProgram(int indice, const WinImage& lista) {
  StatoEditArr& st = sys_.editArr;
  // Without a pick armed by SelezionaCampoProgram, the click is not consumed.
  if (!st.PickProgram) return false;
  const auto p =
      vuded::AssegnaProgram(st, indice, lista, sys_.nomi, sys_.msg, InviaParamVia(sys_.invio));
  if (!p) return false;
  // The state already holds the new program, so the editor only shows it in the field that was
  // selected.
  if (frmEditArr* w = Finestra()) w->MostraProgram(st.SelTrackField, *p);
  return true;
}

}  // namespace vuded
