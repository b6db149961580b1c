#include "shell/Sistema.h"

namespace vuded {

Sistema::Sistema(UserPrompts& ui) : msg(ui), midi(msg), invio(midi, strumento, msg) {}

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
