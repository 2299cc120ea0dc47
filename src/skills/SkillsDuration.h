// The icon of a running skill: shown by the cast, it empties its image over `_time` seconds of
// scaled time and then hides itself. Its time is authored; the effect ends only through the
// skill's own end call.
#pragma once

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class SkillsDuration : public Component {
public:
    float _time = 30;
    float _timeNow = 0;
    Image* _img = nullptr;

    void onShown() override;
    void onFrame() override;
};

}  // namespace tenfold
