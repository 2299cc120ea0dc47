/*
 * Answers from a cached probe result; the probe and the clock are passed in, and the default
 * constructor pairs the interface check with steady time.
 */
#include "platform/SystemReachability.h"

#include <chrono>
#include <utility>

namespace tenfold {
namespace {

constexpr double kRefreshSeconds = 1.0;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SystemReachability::SystemReachability() : SystemReachability(&hasRoutableInterface, &steadySeconds) {}

SystemReachability::SystemReachability(Probe probe, SecondsClock clock)
    : probe_(std::move(probe)), clock_(std::move(clock)) {}

bool SystemReachability::reachable() const {
    const double now = clock_();
    // Probed at 10.0, a call at 10.9 reuses the answer and one at 11.0 probes again.
    if (!probed_ || now - probedAt_ >= kRefreshSeconds || now < probedAt_) {
        last_ = probe_();
        probed_ = true;
        probedAt_ = now;
    }
    return last_;
}

}  // namespace tenfold
