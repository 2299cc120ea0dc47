// Shows the blocking no-network window as soon as the device reports the network unreachable.
// Looks once per second of real time from start until the first loss; it never hides the window.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace tenfold {

class InternetConnection : public Component {
public:
    static constexpr double kCheckSeconds = 1.0;

    SceneObject* noInternetWindow = nullptr;

    void onStarted() override;
    Routine Check();
};

}  // namespace tenfold
