// Takes a backup of the store every few minutes of play, once the game has loaded it, while it
// saves without trouble and when something was saved since the last backup. The session takes one
// more when the game quits.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace tenfold {

class BackupKeeper : public Component {
public:
    static constexpr double kEverySeconds = 300;  // of real time

    void onStarted() override;
    Routine Keep();
    // Takes one now if it is worth it; true when a backup was written.
    bool TakeIfChanged();
};

}  // namespace tenfold
