// The network clock on screen: the server's time running on second by second, and the moment
// of the last reply of the time service; "—" while the service has not answered yet.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tenfold {

class Label;

class NetworkClockView : public Component {
public:
    static constexpr const char* kNone = "—";

    Label* serverTime = nullptr;  // "14:03:27"
    Label* lastAnswer = nullptr;  // "2026-12-23 14:03:25"

    void onShown() override;
    void onFrame() override;
    void Refresh();
};

}  // namespace tenfold
