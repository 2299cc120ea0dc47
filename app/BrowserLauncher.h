// Hands a web address the rules asked for to the system browser: xdg-open, started without a
// shell, only for an http or https address; the result goes to the game's log.
#pragma once

#include <string>

#include "platform/Runtime.h"

namespace tenfold {

void openInBrowser(Runtime& rt, const std::string& url);

}  // namespace tenfold
