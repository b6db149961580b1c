#pragma once
// The Save As dialog on Qt Widgets. The name typed gets the document's extension forced on it
// before the dialog asks about overwriting, so the question is about the file actually written.
#include <QPointer>
#include <QStringList>
#include <string>

#include "core/files/SalvaDoc.h"

class QWidget;

namespace vuded {

class DialogoSalvaQt : public DialogoSalva {
 public:
  explicit DialogoSalvaQt(QWidget* genitore = nullptr) : genitore_(genitore) {}
  void ImpostaGenitore(QWidget* genitore) { genitore_ = genitore; }

  bool Scegli(const OpzioniDialogo& in, RisultatoDialogo& out) override;

 private:
  QPointer<QWidget> genitore_;
};

// The dialog's name filters for a filter text of description/pattern pairs separated by "|"
// ("All files (*.*)" becomes "All files (*)", which also shows names without a dot).
QStringList FiltriQt(const std::string& filtro);

}  // namespace vuded
