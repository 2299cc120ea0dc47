#include "FramePacer.h"

#include <algorithm>

namespace tenfold::client {

namespace {
// Presents that come this soon after the one before cannot have waited for the display.
constexpr double kQuickPresentShare = 0.5;
constexpr int kQuickPresentsToDistrust = 20;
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
    // A draw falls on the turn nearest its moment; turns come once a period.
    drewThisTurn_ = now + period_ / 2 >= nextDraw_;
    if (!drewThisTurn_) return false;
    const double interval = 1.0 / drawRate(now);
    nextDraw_ = nextDraw_ + interval <= now ? now + interval : nextDraw_ + interval;
    return true;
}

void FramePacer::presented(double now) {
    if (vsync_ && lastPresent_ >= 0) {
        const bool quick = now - lastPresent_ < period_ * kQuickPresentShare;
        quickPresents_ = quick ? quickPresents_ + 1 : 0;
        if (quickPresents_ >= kQuickPresentsToDistrust) vsync_ = false;
    }
    lastPresent_ = now;
}

double FramePacer::sleepAfterTurn(double now) {
    const bool drewAtFullRate = drewThisTurn_ && drawRate(now) * period_ > 0.99;
    if (vsync_ && drewAtFullRate) {
        // The present waited for the display; the next turn follows at once.
        nextTurn_ = now;
        return 0;
    }
    lastPresent_ = -1;  // a sleep between presents says nothing about the display
    nextTurn_ += period_;
    if (nextTurn_ < now - period_) nextTurn_ = now;  // far behind (a stall): start again from now
    return std::max(0.0, nextTurn_ - now);
}

}  // namespace tenfold::client
