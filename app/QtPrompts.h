#pragma once
// UserPrompts on Qt Widgets: modal message boxes with the exclamation icon and the main
// window's status label with the wait pointer.
#include <QPointer>
#include <QString>
#include <string>

#include "core/messages/UserPrompts.h"

class QLabel;
class QWidget;

namespace vuded {

class QtPrompts : public UserPrompts {
 public:
  explicit QtPrompts(QWidget* genitore = nullptr);
  ~QtPrompts() override;
  QtPrompts(const QtPrompts&) = delete;
  QtPrompts& operator=(const QtPrompts&) = delete;

  // Parent of the message boxes (nullptr: boxes without a parent).
  void ImpostaGenitore(QWidget* genitore);
  // The status label (the main window's status text label); nullptr: the status text goes nowhere.
  // The label is switched to plain text so that file names are never read as markup.
  void ImpostaEtichettaStato(QLabel* etichetta);

  // Message texts are shown as UTF-8; titles and the names put into a text as Latin-1 (data of
  // the system, one byte per character).
  int Mostra(Pulsanti pulsanti, const std::string& titolo, const std::string& testo) override;
  int MostraConNome(Pulsanti pulsanti, const std::string& titolo, const std::string& testo,
                    const std::string& nome) override;
  void BarraStato(const std::string& testo, bool clessidra) override;
  void BarraStatoConNome(const std::string& testo, const std::string& nome, bool clessidra) override;
  // The notice window frmAvviso2, centred on the parent, modal until Close.
  void MostraAvviso(const std::string& titolo, const std::string& testo) override;

  // True while this object holds the wait pointer.
  bool Clessidra() const { return clessidra_; }

 private:
  int MostraBox(Pulsanti pulsanti, const std::string& titolo, const QString& testo);
  void MostraStato(const QString& testo, bool clessidra);

  QPointer<QWidget> genitore_;
  QPointer<QLabel> etichetta_;
  bool clessidra_ = false;
};

}  // namespace vuded
