// Reachability in the browser: the browser's own word (navigator.onLine), looked at no more than
// once per second like the desktop's interfaces.
#include <emscripten.h>

#include <chrono>
#include <utility>

#include "platform/SystemReachability.h"

namespace tenfold {
namespace {

constexpr double kRefreshSeconds = 1.0;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SystemReachability::SystemReachability() : SystemReachability(&hasRoutableInterface, &steadySeconds) {}

SystemReachability::SystemReachability(Probe probe, SecondsClock clock)
    : probe_(std::move(probe)), clock_(std::move(clock)) {}

bool SystemReachability::reachable() const {
    const double now = clock_();
    if (!probed_ || now - probedAt_ >= kRefreshSeconds || now < probedAt_) {
        last_ = probe_();
        probed_ = true;
        probedAt_ = now;
    }
    return last_;
}

bool SystemReachability::hasRoutableInterface() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace tenfold
