/*
 * Asks the version service for a number in a routine begun at start, then switches the update
 * window according to the answer. A failed request or an unreadable body ends the routine early
 * and leaves the window as it was.
 */
#include "ui/GameUpdateChecker.h"

#include <limits>
#include <string>

#include "persistence/ServiceSettings.h"
#include "platform/Http.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

void GameUpdateChecker::onStarted() {
    startRoutine(CheckUpdate());
}

Routine GameUpdateChecker::CheckUpdate() {
    Runtime& rt = runtime();
    const HttpResponse reply =
        co_await awaitHttp(rt.http().get(serviceSettings(rt).versionService.url(kVersionPath)));
    if (!reply.ok) {
        rt.log().write("Ошибка: " + reply.error);
        co_return;
    }
    const auto published = parseVersionNumber(reply.body);
    if (!published) {
        rt.log().write("Ошибка: the version reply is not a whole number");
        co_return;
    }
    rt.log().write("version: " + std::to_string(*published));
    // Sets the window both ways: with version 1, a reply of 2 opens it, while 1 or 0 turns it off.
    if (updateWindow) updateWindow->setActive(version < *published);
}

std::optional<std::int32_t> GameUpdateChecker::parseVersionNumber(std::string_view body) {
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);
    while (!body.empty() && isBlank(body.back())) body.remove_suffix(1);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Catches a blank body and a lone sign, which would otherwise be read as 0.
    if (body.empty()) return std::nullopt;
    // Accumulate as a negative number so that the most negative 32-bit value fits.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : body) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets the magnitude reach 2147483648, one more than kMax, so that "-2147483648" passes;
        // the same digits without a minus are refused by the range check after the loop. Checking
        // after each digit also keeps a long body from overflowing the 64-bit value.
        if (value > -kMin) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < kMin || value > kMax) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace tenfold
