#pragma once
// The arrangement windows as AggFileArr reaches them: the bank windows (FormArrAB) and the user
// arrangement windows (FormArrU) of the shell, through their document and their list.
#include <string>

#include "arrangements/RecArr.h"
#include "shell/Sistema.h"

namespace vuded {

class FinestraFiglia;

class FinestreRecArr : public SorgentiRecArr {
 public:
  explicit FinestreRecArr(StatoFinestre& fin) : fin_(fin) {}

  WinImage* ImmagineArr(int kind, int numFinestra) override;
  std::string RigaLista(int kind, int numFinestra, int indice) override;
  void SetRigaLista(int kind, int numFinestra, int indice, const std::string& riga) override;

 private:
  // The open window of kind 1, 2 (bank) or 3 (user file numFinestra 1..16), or nullptr.
  FinestraFiglia* Figlia(int kind, int numFinestra) const;
  StatoFinestre& fin_;
};

}  // namespace vuded
