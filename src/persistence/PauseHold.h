// Holds on the pause rule. While any hold is taken, going to the background does not quit the game
// (a rewarded video's minute, an open payment sheet). Holds are counted, so one holder letting go
// never ends another's hold; a holder that is destroyed lets go of its own.
#pragma once

#include "platform/Runtime.h"

namespace tenfold {

struct PauseHolds {
    int count = 0;
};

class PauseHold {
public:
    PauseHold() = default;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { release(); }

    void hold(Runtime& rt) {
        if (holds_) return;
        holds_ = &rt.statics<PauseHolds>();
        ++holds_->count;
    }
    void release() {
        if (!holds_) return;
        --holds_->count;
        holds_ = nullptr;
    }
    bool held() const { return holds_ != nullptr; }

private:
    PauseHolds* holds_ = nullptr;
};

}  // namespace tenfold
