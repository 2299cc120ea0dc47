/*
 * Joins the bonuses to the game through the GameModule hooks. The gift calendar found in the
 * content is copied into the runtime's statics, where the gift panel and the state description
 * read it. The save sections declare the stored keys that DailyGift and DailyReward read and
 * write, taking the names from those classes so that both sides agree. A component on the game
 * object ties the damage recount to changes of the damage boost.
 */
#include "bonuses/BonusesModule.h"

#include "bonuses/BonusesComponents.h"
#include "bonuses/DailyGift.h"
#include "bonuses/DailyReward.h"
#include "bonuses/GiftCalendar.h"
#include "bonuses/VipTimer.h"
#include "combat/Damage.h"
#include "rewards/Bonuses.h"
#include "rewards/StoreBoundKey.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

// Recounts the damage whenever the damage boost turns on or off: the damage per second, and the
// tap damage, which carries a fifth of it.
class BoostRecount : public Component {
public:
    Connection changes;
};

class BonusesModule : public GameModule {
public:
    const char* name() const override { return "bonuses"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        GiftCalendar::read(dir, content);
    }

    void registerComponents(ComponentFactory& factory) const override { registerBonusesComponents(factory); }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        Runtime& rt = ctx.runtime();
        if (const auto* calendar = content.find<GiftCalendar>()) rt.statics<GiftCalendar>() = *calendar;
        game.addComponent<VipMonthWatch>();
        auto& recount = game.addComponent<BoostRecount>();
        // The callback holds a reference to the runtime, so it must not be called after the
        // runtime is gone.
        recount.changes = ctx.get<Bonuses>().dpsBonusChanged.connect(
            [&rt] { RecountDPC(rt); });  // the tap damage's recount counts both
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        // The catalog can also be declared without a running game; the keys are then bound with a
        // null runtime.
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        const auto* calendar = content.find<GiftCalendar>();
        // The upper bound is the gift count, not the last index: with 30 gifts the day runs from 0
        // to 29, and 30 means that the calendar is done. Without a calendar only 0 is in range.
        const std::int64_t days = calendar ? static_cast<std::int64_t>(calendar->gifts.size()) : 0;

        // The calendar reads and writes its keys itself; the full reset keeps them.
        SaveSection& g = catalog.section("dailyGift", "Daily gift");
        bindToStore(g.key(DailyGift::kDayKey, SaveKind::Int)
                        .range(0, days)
                        .state(std::string("/dailyGift/") + DailyGift::kDayKey)
                        .settable(-1, DailyGift::kDayKey, 0, days, "needs a day of the calendar or its end"),
                    rt);
        bindToStore(g.key(DailyGift::kTakenKey, SaveKind::Int)
                        .range(0, 1)
                        .state(std::string("/dailyGift/") + DailyGift::kTakenKey)
                        .settable(-1, DailyGift::kTakenKey, 0, 1, "needs 0 or 1"),
                    rt);
        storedMoment(g.key(DailyGift::kRestartKey, SaveKind::Text)
                         .state(std::string("/dailyGift/") + DailyGift::kRestartKey),
                     DailyGift::kRestartKey, rt);
        g.setPart = SaveSection::SetPart{"dailyGift", "", "", "field"};

        SaveSection& r = catalog.section("dailyRewards", "Daily rewards");
        // Walks the enum up to kRewards, so a reward added before that end mark gets its save key
        // here without a further change.
        for (int i = 0; i < DailyReward::kRewards; ++i) {
            const char* key = DailyReward::StoredKey(static_cast<DailyReward::Reward>(i));
            storedMoment(r.key(key, SaveKind::Text).state(std::string("/dailyRewards/") + key), key, rt);
        }
        r.setPart = SaveSection::SetPart{"dailyRewards", "", "", "field"};
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        const VipSystem& vip = ctx.get<VipSystem>();
        state["vipEtherNeed"] = VipSystem::VipEtherNeed(vip.vipLvl);
        // Counts the authored gifts; the panel's own days() is smaller when its layout holds fewer
        // days.
        state["dailyGift"]["days"] = ctx.runtime().statics<GiftCalendar>().gifts.size();
    }
};

}  // namespace

const GameModule& bonusesModule() {
    static const BonusesModule kModule;
    return kModule;
}

}  // namespace tenfold
