/*
 * Drives a clock label from one time request and a repeating one-second timer. Both work on
 * networkDateTime: the timer starts without waiting for the reply, which later replaces whatever
 * had been counted. A failed reply changes nothing, so the count goes on.
 */
#include "persistence/ServerTime.h"

#include <fmt/format.h>

#include "persistence/NetworkClock.h"
#include "persistence/ServiceSettings.h"
#include "platform/Http.h"
#include "platform/Runtime.h"

namespace tenfold {

void ServerTime::onCreated() {
    timeText = object().getComponent<Label>();
}

void ServerTime::onStarted() {
    startRoutine(GetOnlineTime());
    scheduleRepeating("ServerTimer", 0.0, 1.0, [this] { ServerTimer(); });
}

Routine ServerTime::GetOnlineTime() {
    Runtime& rt = runtime();
    const HttpResponse reply =
        co_await awaitHttp(rt.http().get(serviceSettings(rt).timeService.url(kTimeServicePath)));
    if (auto moment = readTimeReply(rt.log(), reply)) networkDateTime = *moment;
}

void ServerTime::ServerTimer() {
    // The second is added before the text is written, so a reply of 10:00:00 first shows as
    // 10:00:01.
    networkDateTime += addTime;
    if (timeText)
        timeText->text =
            clockText(networkDateTime.hour(), networkDateTime.minute(), networkDateTime.second());
}

std::string ServerTime::clockText(int hour, int minute, int second) {
    return fmt::format("{:02}:{:02}:{:02}", hour, minute, second);
}

}  // namespace tenfold
