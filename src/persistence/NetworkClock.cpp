/*
 * Answers what the network clock says by looking up the registered NetworkTime on each call;
 * nothing is stored here. The other readers build on networkNow, so its two empty cases, no
 * component and a zero date-time, reach them as nullopt. readTimeReply stands apart: it turns a
 * reply into a moment and leaves storing it to the caller.
 */
#include "persistence/NetworkClock.h"

#include <algorithm>

#include "core/GameContext.h"

#include "persistence/NetworkTime.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tenfold {

std::optional<DateTime> networkNow(Runtime& rt) {
    const NetworkTime* clock = gameContext(rt).find<NetworkTime>();  // a test world may have none
    if (!clock || clock->networkDateTime.isZero()) return std::nullopt;
    return clock->networkDateTime;
}

std::optional<DateTime> runningNetworkNow(Runtime& rt) {
    const auto moment = networkNow(rt);
    if (!moment) return std::nullopt;
    // Needs the component networkNow has just found. A reply of 12:00:00 taken at real time 100
    // and read at 107 gives 12:00:07; the max below keeps the result from falling before the
    // reported moment.
    const double since = rt.clock().realTime() - gameContext(rt).get<NetworkTime>().answeredAt;
    return *moment + TimeSpan::fromSeconds(std::max(0.0, since));
}

std::optional<DateTime> networkToday(Runtime& rt) {
    auto now = networkNow(rt);
    if (!now) return std::nullopt;
    return now->date();
}

bool hasNetworkTime(Runtime& rt) {
    return networkNow(rt).has_value();
}

std::optional<DateTime> readTimeReply(Log& log, const HttpResponse& reply) {
    if (!reply.ok) {
        log.write("Ошибка: " + reply.error);
        return std::nullopt;
    }
    auto moment = DateTime::parseServiceText(reply.body);
    if (!moment) log.write("Ошибка: the time reply is not a moment of the form yyyy-MM-dd-HH-mm-ss");
    return moment;
}

}  // namespace tenfold
