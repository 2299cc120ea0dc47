// A small note at the top of the screen when an achievement reaches a new level: its icon, a title
// and the level's name, for a few seconds. Levels reached in quick succession are shown in turn.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class AchievementToast : public Component {
public:
    static constexpr double kShownSeconds = 2.5;

    SceneObject* box = nullptr;  // authored hidden; shown while a note is up
    Label* nameText = nullptr;
    Image* icon = nullptr;

    void onCreated() override;
    void onHidden() override;

    void Show(int achievementIndex, std::uint64_t level);

private:
    Routine ShowQueued();
    Connection levels_;
    std::deque<std::pair<int, std::uint64_t>> queue_;
    bool showing_ = false;
};

}  // namespace tenfold
