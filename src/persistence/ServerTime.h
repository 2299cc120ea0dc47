// A running clock label: asks the time service once at its first frame and then shows the
// reported time of day advancing by one second per second (on game time). Until the reply it
// counts up from 00:00:01.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class ServerTime : public Component {
public:
    Label* timeText = nullptr;  // the label of this object, taken when created
    DateTime networkDateTime;
    TimeSpan addTime = TimeSpan::seconds(1);

    void onCreated() override;
    void onStarted() override;

    Routine GetOnlineTime();
    void ServerTimer();

    // Hour, minute and second as "{0, 0:D2}:{1, 0:D2}:{2, 0:D2}".
    static std::string clockText(int hour, int minute, int second);
};

}  // namespace tenfold
