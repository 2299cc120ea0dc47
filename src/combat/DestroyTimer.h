// Removes its object a set time (scaled) after the object starts, shown or hidden meanwhile; hit
// effects carry one.
#pragma once

#include "platform/Component.h"

namespace tenfold {

// Removes its object a set time after the object starts.
class DestroyTimer : public Copyable<DestroyTimer> {
public:
    float _time = 1.0f;
    void onStarted() override;
};

}  // namespace tenfold
