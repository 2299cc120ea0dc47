// Takes a backup of the store every five minutes of real time, once the game has loaded it, while
// it saves without trouble and when something was saved since the last backup. The session takes
// one more when the game quits. A game on a stepped clock (the driver, the bot, the tests) runs
// days in seconds: it takes one every four hours of its own time instead, six a simulated day, so
// the five kept reach a day back.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace tenfold {

class BackupKeeper : public Component {
public:
    static constexpr double kEverySeconds = 300;              // of real time
    static constexpr double kSteppedEverySeconds = 4 * 3600;  // of a stepped clock's time

    void onStarted() override;
    Routine Keep();
    // Takes one now if it is worth it; true when a backup was written.
    bool TakeIfChanged();
};

}  // namespace tenfold
