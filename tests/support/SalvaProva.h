#pragma once
// The ground of the document-save tests: a folder of their own, the save settings (the bank
// files, the working folders and the Save dialog's filter, empty until a test sets them),
// scripted prompts and the open-file state; no write fault is left behind a test.
#include <gtest/gtest.h>

#include <string>

#include "core/files/FileLayer.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"

namespace vuded {

class SalvaProva : public ::testing::Test {
 protected:
  explicit SalvaProva(const std::string& nomeCartella) : cartella_(nomeCartella) {}
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  std::string P(const std::string& nome) const { return cartella_.P(nome); }

  CartellaProva cartella_;
  const std::string dir_{cartella_.dir};
  std::string pathA, pathB, dirArr, dirPcg;
  int filtro = 1;
  ImpostazioniSalva imp{pathA, pathB, dirArr, dirPcg, filtro};
  ScriptedPrompts ui;
  Messaggi msg{ui};
  StatoFile f;
};

}  // namespace vuded
