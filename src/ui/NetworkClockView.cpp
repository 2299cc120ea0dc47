#include "ui/NetworkClockView.h"

#include <fmt/format.h>

#include "persistence/NetworkClock.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void NetworkClockView::onShown() {
    Refresh();
}

// Every frame, so the clock turns over on the second; the labels change once a second.
void NetworkClockView::onFrame() {
    Refresh();
}

void NetworkClockView::Refresh() {
    Runtime& rt = runtime();
    if (serverTime) {
        const auto now = runningNetworkNow(rt);
        serverTime->text =
            now ? fmt::format("{:02}:{:02}:{:02}", now->hour(), now->minute(), now->second()) : kNone;
    }
    if (lastAnswer) {
        const auto answer = networkNow(rt);
        lastAnswer->text = answer ? answer->toStoredText() : kNone;
    }
}

}  // namespace tenfold
