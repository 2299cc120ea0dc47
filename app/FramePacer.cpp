#include "FramePacer.h"

#include <algorithm>

namespace tenfold::client {

namespace {
// Vsync is checked over runs of this many presents: a run much quicker than the display's
// refresh cannot have waited for it.
constexpr int kCheckedPresents = 30;
constexpr double kQuickRun = 0.9;
}  // namespace

FramePacer::FramePacer(Rates rates, bool vsync, double now)
    : rates_(rates),
      period_(1.0 / std::clamp(rates.refresh, 20.0, 480.0)),
      vsync_(vsync),
      lastInput_(now),
      nextDraw_(now),
      nextTurn_(now) {}

void FramePacer::noteInput(double now) {
    lastInput_ = now;
    nextDraw_ = std::min(nextDraw_, now);
}

void FramePacer::setVisible(bool visible, double now) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) noteInput(now);
}

double FramePacer::drawRate(double now) const {
    if (!visible_) return rates_.hidden;
    if (now - lastInput_ >= rates_.idleAfter) return std::min(rates_.idle, 1.0 / period_);
    return 1.0 / period_;
}

bool FramePacer::shouldDraw(double now) {
    const double rate = drawRate(now);
    pacedByDisplay_ = vsync_ && rate * period_ > 0.99;
    if (pacedByDisplay_) {  // every turn draws, and its present waits for the display
        nextDraw_ = now + period_;
        return true;
    }
    // A draw falls on the turn nearest its moment; turns come once a period.
    if (now + period_ / 2 < nextDraw_) return false;
    const double interval = 1.0 / rate;
    nextDraw_ = nextDraw_ + interval <= now ? now + interval : nextDraw_ + interval;
    return true;
}

void FramePacer::presented(double now) {
    if (!pacedByDisplay_) return;
    if (presentsInRun_ == 0) runStart_ = now;
    if (++presentsInRun_ < kCheckedPresents) return;
    if (now - runStart_ < (kCheckedPresents - 1) * period_ * kQuickRun) vsync_ = false;
    presentsInRun_ = 0;
}

double FramePacer::sleepAfterTurn(double now) {
    if (pacedByDisplay_ && vsync_) {
        nextTurn_ = now;  // the present waited; the next turn follows at once
        return 0;
    }
    presentsInRun_ = 0;
    nextTurn_ += period_;
    if (nextTurn_ < now - period_) nextTurn_ = now;  // far behind (a stall): start again from now
    return std::max(0.0, nextTurn_ - now);
}

}  // namespace tenfold::client
