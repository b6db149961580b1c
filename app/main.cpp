// Vuded21: start-up, the main window, and the exit when the main window closes.
#include <QApplication>

#include "shell/Avvio.h"
#include "app/ApplicazioneQt.h"
#include "app/QtPrompts.h"
#include "shell/Sistema.h"
#include "app/frmLingua.h"
#include "app/frmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vuded::ImpostaNomeApplicazione();
  vuded::ImpostaIconaApplicazione();
  vuded::QtPrompts prompts;
  vuded::Sistema sys(prompts);

  // Paths, settings (with the language question at the first run), instance file, MIDI devices.
  const bool avanti = vuded::AvviaProgramma(sys.avvio, sys.config, sys.nomi, sys.strumento, sys.midi, sys.msg,
                                            [] { return vuded::frmLingua::Chiedi(); });
  if (!avanti) return 0;
  // Qt's own dialogs (file dialog, the standard buttons) in the language chosen.
  vuded::CaricaTraduzioniQt(sys.msg.st.Lingua);

  // The exit runs in the main window's close: its child windows, the instance file, the settings.
  vuded::frmMain w(sys);
  w.MDIForm_Load();
  w.show();
  sys.avvio.AvvioInCorso = false;
  return app.exec();
}
