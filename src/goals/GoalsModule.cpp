#include "goals/GoalsModule.h"

#include "core/CoreModule.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"

namespace tenfold {
namespace {

class GoalsModule : public GameModule {
public:
    const char* name() const override { return "goals"; }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& progress = game.addComponent<ProgressInfo>();
        progress.Achievements = content.achievements;
        ctx.provide(progress);
        ctx.provide(game.addComponent<QuestsLog>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        ProgressInfo* progress = ctx ? &ctx->get<ProgressInfo>() : nullptr;
        SaveSection& s = catalog.section("achievements", "Achievements");
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i) {
            const std::string key(ProgressInfo::kCounterKeys[i]);
            SaveKey& k = s.key(key, SaveKind::Big).reset(BigNum()).state("/achievements/counters/" + key);
            if (progress)
                k.bind([progress, i] { return SaveValue(progress->counter(i)); },
                       [progress, i](const SaveValue& v) { progress->counter(i) = v.asBig(); });
        }
        for (std::size_t i = 0; i < content.achievements.size(); ++i) {
            SaveKey& k =
                s.key(storeKeyOf("achievement", static_cast<std::int64_t>(i)), SaveKind::Level)
                    .reset(std::uint64_t{0})
                    .state("/achievements/levels/" + std::to_string(i))
                    .label("#" + std::to_string(i) + " " + content.achievements[i].name)
                    .settable(static_cast<std::int64_t>(i), "lvlNow", 0, 100, "needs a whole number");
            if (progress)
                k.bind([progress, i] { return SaveValue(progress->Achievements[i].lvlNow); },
                       [progress, i](const SaveValue& v) {
                           Achievement a = progress->Achievements[i];
                           a.lvlNow = v.asLevel();
                           progress->Achievements[i] = std::move(a);
                       });
        }
        s.setPart =
            SaveSection::SetPart{"achievements", "index", "each achievement needs an index of the list"};
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        state["achievements"] = {{"levels", nlohmann::json::array()}, {"counters", nlohmann::json::object()}};
        nlohmann::json quests = nlohmann::json::object();
        QuestsLog& log = ctx.get<QuestsLog>();
        for (std::size_t i = 0; i < QuestsLog::kKeys.size(); ++i)
            quests[std::string(QuestsLog::kKeys[i])] = log.counter(i);
        state["quests"] = quests;
    }
};

}  // namespace

const GameModule& goalsModule() {
    static const GoalsModule kModule;
    return kModule;
}

}  // namespace tenfold
