#include "shell/Sistema.h"

namespace vuded {

Sistema::Sistema(UserPrompts& ui) : msg(ui), midi(msg), invio(midi, strumento, msg) { SeguiInvio(); }

Sistema::Sistema(UserPrompts& ui, std::unique_ptr<MidiBackend> backend)
    : msg(ui), midi(msg, std::move(backend)), invio(midi, strumento, msg) {
  SeguiInvio();
}

void Sistema::SeguiInvio() {
  // A paced transport takes seconds over a long dump: the status line follows its bytes. Other
  // transports take them at once.
  msg.ByteInAttesa = [this] { return midi.Cadenzato() ? midi.ByteInAttesa() : std::size_t{0}; };
}

bool Sistema::InvioSulFilo() const { return midi.Cadenzato() && midi.InvioInCorso(); }

void Sistema::MsgExDaConfig() {
  msgEx.MsgExHeight = config.MsgExHeight;
  msgEx.MsgExWidth = config.MsgExWidth;
  msgEx.Top = config.WinPosTool[19].Top;
  msgEx.Left = config.WinPosTool[19].Left;
}

void Sistema::MsgExInConfig() {
  config.MsgExHeight = msgEx.MsgExHeight;
  config.MsgExWidth = msgEx.MsgExWidth;
  config.WinPosTool[19].Top = msgEx.Top;
  config.WinPosTool[19].Left = msgEx.Left;
}

}  // namespace vuded
