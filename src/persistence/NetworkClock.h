// The network clock as the rest of the game reads it, and the reply step of every time request.
//
// The network clock is `NetworkTime.networkDateTime`. Until the time service has answered it holds
// the zero date-time, which is not a real day: an operation that needs today's date does nothing
// until the clock has a reply. Rules ask networkNow / networkToday and do nothing on nullopt.
#pragma once

#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Http.h"

namespace tenfold {

class Log;
class Runtime;

// The time services' paths: the maker's plain time service and the game's own (read by the save).
inline constexpr const char* kTimeServicePath = "/time.php";
inline constexpr const char* kGameTimeServicePath = "/time/time.php";

// The last moment the time service reported, or nullopt while there is no registered NetworkTime
// or it has had no reply yet.
std::optional<DateTime> networkNow(Runtime& rt);
// The network clock running on between replies: the last reported moment advanced by the real
// time since that reply arrived; nullopt as networkNow.
std::optional<DateTime> runningNetworkNow(Runtime& rt);
// The day part of networkNow.
std::optional<DateTime> networkToday(Runtime& rt);
bool hasNetworkTime(Runtime& rt);

// The reply step of a time request: the moment of a good reply; otherwise the line
// "Ошибка: " + error text goes to the log and there is no value. A body that is not exactly
// "yyyy-MM-dd-HH-mm-ss" gives no value and logs why.
std::optional<DateTime> readTimeReply(Log& log, const HttpResponse& reply);

}  // namespace tenfold
