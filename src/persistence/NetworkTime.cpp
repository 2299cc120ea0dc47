/*
 * Fills the network clock from the time service with two routines started together, one asking
 * once and one polling. Both write networkDateTime and answeredAt as a pair, because the running
 * clock adds the real time since answeredAt to that moment. onCreated has to come before onShown,
 * since its singleton registration decides whether this component asks at all.
 */
#include "persistence/NetworkTime.h"

#include "persistence/NetworkClock.h"
#include "persistence/ServiceSettings.h"
#include "platform/Http.h"
#include "platform/Runtime.h"

namespace tenfold {

void NetworkTime::onCreated() {
    isInstance_ = registerSingleton<NetworkTime>();
}

void NetworkTime::onShown() {
    // Routines start once the component is active, which is right after its creation. A duplicate
    // is on its way out and asks nothing.
    if (requestsStarted_ || !isInstance_) return;
    // Stays set, so a later onShown does not start a second pair of routines.
    requestsStarted_ = true;
    startRoutine(GetOnlineTime());
    startRoutine(CheckOnline());
}

void NetworkTime::onStarted() {
    if (startQuestCheck) startQuestCheck();
}

Routine NetworkTime::GetOnlineTime() {
    Runtime& rt = runtime();
    const HttpResponse reply =
        co_await awaitHttp(rt.http().get(serviceSettings(rt).timeService.url(kTimeServicePath)));
    if (auto moment = readTimeReply(rt.log(), reply)) {
        networkDateTime = *moment;
        answeredAt = rt.clock().realTime();
    }
}

Routine NetworkTime::CheckOnline() {
    Runtime& rt = runtime();
    for (;;) {
        const HttpResponse reply =
            co_await awaitHttp(rt.http().get(serviceSettings(rt).timeService.url(kTimeServicePath)));
        auto moment = readTimeReply(rt.log(), reply);
        // The clock keeps its last good moment after the polling ends.
        if (!moment) co_return;
        networkDateTime = *moment;
        answeredAt = rt.clock().realTime();
        if (_getNetworkTime) _getNetworkTime->text = moment->toStoredText();
        // The wait begins after a reply has been handled, so requests lie 3 s plus the reply time
        // apart.
        co_await waitReal(kPollSeconds);
    }
}

}  // namespace tenfold
