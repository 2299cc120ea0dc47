// The chest shop: the ore and gold packs, and the opening that shows, chest by chest, the hero
// and the shards won (of a pack or of the altar).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// One pack button: its type (0, 1, 2; the layout names it "pack") and whether it is paid in gold.
class ChestPackButton : public Component {
public:
    std::int32_t type = 0;
    std::int32_t gold = 0;
    Button* button = nullptr;

    void onFrame() override;  // greys out while the purse is short
    void Buy();
};

// The opening: a chest that bursts open, then the hero and the shards won, one chest per press.
class ChestOpening : public Component {
public:
    SceneObject* window = nullptr;  // shown while chests are being revealed
    Image* chest = nullptr;
    SceneObject* reveal = nullptr;  // the hero's part, shown once the chest is open
    Image* heroIcon = nullptr;
    Label* heroName = nullptr;
    Label* shardsText = nullptr;
    Label* countText = nullptr;  // "3/25"

    void onCreated() override;
    void onDestroyed() override;
    void Next();  // the next chest, or closes after the last
    std::size_t shown() const { return index_; }

private:
    void showCurrent();
    Routine Burst();
    Connection opened_;
    std::size_t index_ = 0;
    RoutineId burst_ = 0;
};

}  // namespace tenfold
