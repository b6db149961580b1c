#include "arrangements/FinestreRecArr.h"

#include <QListWidget>

#include "shell/FinestraFiglia.h"
#include "shell/TestoLatin1.h"

namespace vuded {

// Maps a window kind and number to the list window open for it, null when none is; the list
// accessors read or write through it and return empty or do nothing when it is absent.
FinestraFiglia* FinestreRecArr::Figlia(int kind, int numFinestra) const {
  const Finestra* f = nullptr;
  if (kind == KindArrA || kind == KindArrB) {
    // Bank windows are indexed by the kind value itself.
    f = &fin_.FormArrAB[static_cast<std::size_t>(kind)];
  } else if (kind == KindArrU && numFinestra >= 1 && numFinestra <= 16) {
    f = &fin_.FormArrU[static_cast<std::size_t>(numFinestra)];
  }
  // A slot whose window has been closed is null.
  if (f == nullptr || f->isNull()) return nullptr;
  // Null when the frame's widget is not a FinestraFiglia.
  return dynamic_cast<FinestraFiglia*>((*f)->widget());
}

WinImage* FinestreRecArr::ImmagineArr(int kind, int numFinestra) {
  FinestraFiglia* w = Figlia(kind, numFinestra);
  return w ? &w->Tag() : nullptr;
}

std::string FinestreRecArr::RigaLista(int kind, int numFinestra, int indice) {
  FinestraFiglia* w = Figlia(kind, numFinestra);
  QListWidget* lista = w ? w->Lista() : nullptr;
  QListWidgetItem* riga = lista ? lista->item(indice) : nullptr;
  // A missing window, list or line all give an empty string.
  return riga ? DaLatin1(riga->text()) : std::string();
}

void FinestreRecArr::SetRigaLista(int kind, int numFinestra, int indice, const std::string& riga) {
  FinestraFiglia* w = Figlia(kind, numFinestra);
  QListWidget* lista = w ? w->Lista() : nullptr;
  QListWidgetItem* voce = lista ? lista->item(indice) : nullptr;
  if (voce) voce->setText(Latin1(riga));
}

}  // namespace vuded
