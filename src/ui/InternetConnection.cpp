/*
 * Polls reachability in a routine begun at start; the first loss ends the loop and opens the
 * window.
 */
#include "ui/InternetConnection.h"

#include "platform/Runtime.h"

namespace tenfold {

void InternetConnection::onStarted() {
    startRoutine(Check());
}

Routine InternetConnection::Check() {
    Runtime& rt = runtime();
    while (rt.reachability().reachable()) co_await waitReal(kCheckSeconds);
    if (noInternetWindow) noInternetWindow->setActive(true);
}

}  // namespace tenfold
