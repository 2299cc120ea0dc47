// The altar: from a best level of 400 on it turns surplus shard sets, and owned shard heroes
// given back, into hero chests. Each slot (HeroShardInfo) is one shard hero with its own yield.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class LittleHeroChest;

// One slot of the altar.
class HeroShardInfo : public Component {
public:
    std::int32_t shardsHeroId = 0;  // roster slot
    Image* shardsHeroIcon = nullptr;
    Label* shardsStat = nullptr;
    Toggle* shardsToggle = nullptr;
    bool isPick = false;
    bool isHeroShardsHave = false;
    std::int32_t shardsHave = 0;
    std::int32_t shardsNeed = 0;
    std::int32_t priceInChests = 1;

    void bind();  // listens to its toggle
    void UpdateInfo();
    void PickStat();
    // A slot whose hero is not made of shards takes no part in the altar.
    bool isShardHero() const { return shardsNeed > 0; }
};

class Altar : public Component {
public:
    std::vector<HeroShardInfo*> heroShardInfo;
    Label* chestsCountText = nullptr;
    SceneObject* AltarIsOpened = nullptr;  // the cover while the altar is locked
    Button* convertButton = nullptr;
    std::int32_t chestsCount = 0;

    void bind();  // recounts when a slot's toggle changes
    void onShown() override;

    void UpdateAltar();
    void CountChests();
    std::int32_t HaveOrShards(std::int32_t altarId) const;
    void ConvertShards();
    bool isOpened() const;

private:
    std::vector<Rect> places_;  // the slots' places in the layout, filled in order by the shown ones
};

}  // namespace tenfold
