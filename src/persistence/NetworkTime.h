// The game's network clock: asks the time service once at creation and then polls it every 3 s
// of real time while replies succeed. The first failed or malformed reply ends the polling until
// the next start of the game. A registered singleton that survives scene loads.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class NetworkTime : public Component {
public:
    static constexpr double kPollSeconds = 3.0;

    // Starts the quest board's CheckQuests routine; set by the scene when the board exists.
    std::function<void()> startQuestCheck;
    Label* _getNetworkTime = nullptr;  // shows the last polled moment; may be null
    DateTime networkDateTime;          // the zero date-time until the first reply
    double answeredAt = 0;             // the real time of the last good reply

    void onCreated() override;
    void onShown() override;
    void onStarted() override;

    Routine GetOnlineTime();
    Routine CheckOnline();

private:
    bool isInstance_ = false;
    bool requestsStarted_ = false;
};

}  // namespace tenfold
