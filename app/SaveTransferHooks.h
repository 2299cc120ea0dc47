// The client's side of carrying a save as text: the system clipboard (SDL's) and a file dialog
// (zenity, when the desktop has it; otherwise "exported-save.txt" in the profile folder).
#pragma once

#include "platform/Runtime.h"

namespace tenfold::client {

void installSaveTransfer(Runtime& rt);

}  // namespace tenfold::client
