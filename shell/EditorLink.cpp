/*
 * A function-local static, built on first use, is shared by every caller.
 */
#include "shell/EditorLink.h"

namespace vuded {

EditorLink& EditorAssente() {
  static EditorLink nessuno;
  return nessuno;
}

}  // namespace vuded
