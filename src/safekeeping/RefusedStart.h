// The screen of a start the store refused (a full disk, a file-size limit, a write-protected or
// busy file, another program's file, a newer game's): it names the cause and that the save was left
// untouched, and closes the game. The client shows it in place of the game, on a game in memory.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/StoreFault.h"

namespace tenfold {

class Label;

class RefusedStart : public Component {
public:
    Label* reason = nullptr;

    void onStarted() override;
    void Close();

    // The text key of what a player reads for the cause ("Start_Refused_DiskFull").
    static const char* ReasonKey(StoreProblem problem);

private:
    void Show();
    Connection languageChange_;
};

}  // namespace tenfold
