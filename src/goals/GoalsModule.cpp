/*
 * Plugs achievements, quest counters and the quest board into the game as one module.
 * addComponents creates the live components and provides them through the context; declareSave
 * fetches them from there and describes their stored keys in three sections of the save catalogue.
 * Given no context it declares the same keys without bindings, so the layout of the save is known
 * without a running game. The bound getters and setters hold plain pointers, so the components
 * must outlive the catalogue's use of them. describeState adds what is worked out rather than
 * stored.
 */
#include "goals/GoalsModule.h"

#include <limits>

#include "core/CoreModule.h"
#include "core/Limits.h"
#include "core/NetworkClockReader.h"
#include "goals/GoalsComponents.h"
#include "goals/GoalsContent.h"
#include "goals/ProgressInfo.h"
#include "goals/Quest.h"
#include "goals/Quests.h"
#include "goals/QuestsLog.h"

namespace tenfold {
namespace {

constexpr const char* kMilestoneKeys[3] = {"QuestIsRewardFirst", "QuestIsRewardSecond", "QuestIsRewardThird"};

void declareAchievements(SaveCatalog& catalog, const GameContent& content, ProgressInfo* progress) {
    SaveSection& s = catalog.section("achievements", "Achievements");
    for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i) {
        const std::string key(ProgressInfo::kCounterKeys[i]);
        SaveKey& k = s.key(key, SaveKind::Big).reset(BigNum()).state("/achievements/counters/" + key);
        if (progress)
            k.bind([progress, i] { return SaveValue(progress->counter(i)); },
                   [progress, i](const SaveValue& v) { progress->counter(i) = v.asBig(); });
    }
    for (std::size_t i = 0; i < content.achievements.size(); ++i) {
        // A level above the top one is damaged data and reads as missing.
        const auto top = static_cast<std::int64_t>(content.achievements[i].lvlMax);
        // With lvlMax 5 the levels 0 to 5 are accepted, both from the store and from a set,
        // because the range and the settable limits share the same top.
        SaveKey& k = s.key(storeKeyOf("achievement", static_cast<std::int64_t>(i)), SaveKind::Level)
                         .range(0, top)
                         .reset(std::uint64_t{0})
                         .state("/achievements/levels/" + std::to_string(i))
                         .label("#" + std::to_string(i) + " " + content.achievements[i].name)
                         .settable(static_cast<std::int64_t>(i), "lvlNow", 0, top,
                                   "needs a whole number from 0 to " + std::to_string(top));
        if (progress)
            k.bind([progress, i] { return SaveValue(progress->Achievements[i].lvlNow); },
                   [progress, i](const SaveValue& v) {
                       // The level goes into a copy of the record that is moved back whole. It
                       // does not pass through updateLevel, so loading a level emits no
                       // levelReached; the next update of the statistic works the level out again.
                       Achievement a = progress->Achievements[i];
                       a.lvlNow = v.asLevel();
                       progress->Achievements[i] = std::move(a);
                   });
    }
    s.setPart = SaveSection::SetPart{"achievements", "index", "each achievement needs an index of the list"};
}

// The action counters, saved with the rest of the game. The full reset keeps them, as it keeps
// the quest board.
void declareCounters(SaveCatalog& catalog, QuestsLog* log) {
    SaveSection& s = catalog.section("quests", "Quest counters");
    for (std::size_t i = 0; i < QuestsLog::kKeys.size(); ++i) {
        const std::string key(QuestsLog::kKeys[i]);
        SaveKey& k = s.key(key, SaveKind::Int)
                         .range(0, kInt32Max)
                         .state("/quests/" + key)
                         .settable(-1, key, 0, kInt32Max, "needs a whole number from 0");
        if (log)
            k.bind([log, i] { return SaveValue(log->counter(i)); },
                   [log, i](const SaveValue& v) { log->counter(i) = v.asInt32(); });
    }
    s.setPart = SaveSection::SetPart{"quests", "", "", "counter"};
}

// The deal of the quest board: the quest type of each card (none before the first deal), whether
// each card's reward and each milestone were taken, and the moment of the next deal.
void declareBoard(SaveCatalog& catalog, const GoalsContent* goals, Quests* board) {
    SaveSection& s = catalog.section("questBoard", "Quest board");
    // Without goals content the card ids fall back to 1 to 6, so the taken flags still get their
    // store keys.
    const auto cardIds =
        goals ? goals->cardIds : std::array<std::int32_t, GoalsContent::kCards>{1, 2, 3, 4, 5, 6};
    for (std::size_t i = 0; i < Quests::kCards; ++i) {
        const auto card = static_cast<std::int64_t>(i);
        const std::string at = "/questBoard/cards/" + std::to_string(i) + "/";
        // The quest key counts from one and the state path from zero: card 0 is stored under the
        // key for 1 and shown at /questBoard/cards/0/type. The first start value -1 lies below the
        // range of real types and stands for no quest.
        SaveKey& type =
            s.key(storeKeyOf("Quest", card + 1), SaveKind::Int)
                .firstStart(std::int64_t{-1})
                .range(0, Quests::kQuestTypes - 1)
                .state(at + "type")
                .settable(card, "type", 0, Quests::kQuestTypes - 1, "needs a quest type from 0 to 9");
        // This key is built from the authored card id, not from the position, so changing the ids
        // in the content would lose the link to flags already stored.
        SaveKey& taken = s.key(storeKeyOf("QuestIsTaken", cardIds[i]), SaveKind::Flag)
                             .state(at + "isTaken")
                             .settable(card, "isTaken");
        if (!board) continue;
        // hasDeal looks at the whole board, so the six types are written together or not at all.
        // The getter asks it again before indexing, since questTypes may be empty while there is
        // no deal.
        type.storedWhen([board] { return board->hasDeal(); })
            .bind(
                [board, i] { return SaveValue(board->hasDeal() ? board->questTypes[i] : std::int32_t{-1}); },
                [board, i](const SaveValue& v) {
                    // The setters run card by card. On a board without a deal the first one makes
                    // room for six cards filled with -1, and hasDeal stays false until the last
                    // type is in.
                    if (board->questTypes.size() != Quests::kCards)
                        board->questTypes.assign(Quests::kCards, -1);
                    board->questTypes[i] = v.asInt32();
                });
        taken.bind([board, i] { return SaveValue(board->cardTaken[i]); },
                   [board, i](const SaveValue& v) { board->cardTaken[i] = v.asFlag(); });
    }
    SaveKey& restart = s.key("QuestsRestartTime", SaveKind::Text).state("/questBoard/restartTime");
    // The member pointers stand in the same order as kMilestoneKeys. The lambdas copy the pointer
    // they need, because this array is gone when the function returns.
    bool Quests::*milestones[3] = {&Quests::isRewardFirst, &Quests::isRewardSecond, &Quests::isRewardThird};
    for (int m = 0; m < 3; ++m) {
        SaveKey& k =
            s.key(kMilestoneKeys[m], SaveKind::Flag).state("/questBoard/milestones/" + std::to_string(m));
        if (board)
            k.bind([board, f = milestones[m]] { return SaveValue(board->*f); },
                   [board, f = milestones[m]](const SaveValue& v) { board->*f = v.asFlag(); });
    }
    s.setPart = SaveSection::SetPart{"questCards", "card", "each card needs a card position from 0 to 5"};
    if (!board) return;
    // A restart time that does not read counts as none: the board deals anew when next shown.
    restart.storedWhen([board] { return board->restartTime.has_value(); })
        .bind(
            [board] {
                return SaveValue(board->restartTime ? board->restartTime->toStoredText() : std::string());
            },
            [board](const SaveValue& v) { board->restartTime = DateTime::parseStoredText(v.asText()); });
    // Read whatever the store holds: the keys written only while there is a deal are there to load
    // while there is none yet.
    s.customLoad = [&s](PrefStore& store, const GuardSettings& guard, const LoadContext&) {
        // Keys without a binding have nothing to set. The section is captured by reference, so it
        // must stay at its address in the catalogue.
        for (const auto& k : s.keys())
            if (k->bound()) k->set(k->read(store, guard).value);
    };
    // Both hooks let the board drop a deal that is not whole. Setting one card to a type another
    // card already has makes a duplicate, which hasDeal refuses, so the deal is cleared and, on a
    // shown board, drawn anew.
    s.afterLoad = [board](const LoadContext&) { board->afterLoad(); };
    s.afterSet = [board] { board->afterLoad(); };
}

class GoalsModule : public GameModule {
public:
    const char* name() const override { return "goals"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        GoalsContent::read(dir, content);
    }

    void registerComponents(ComponentFactory& factory) const override { registerGoalsComponents(factory); }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& progress = game.addComponent<ProgressInfo>();
        progress.setAchievements(content.achievements);
        ctx.provide(progress);
        ctx.provide(game.addComponent<QuestsLog>());
        auto& board = game.addComponent<Quests>();
        // The cards get the same ids that declareBoard builds the taken keys from. A world without
        // goals content leaves these fields as they were created.
        if (const auto* goals = content.find<GoalsContent>()) {
            progress.descriptionIds = goals->achievementDescriptions;
            progress.bonuses = goals->bonuses;
            board.QuestsInfo = goals->quests;
            board.cardIds = goals->cardIds;
        }
        ctx.provide(board);
    }

    // With a context, addComponents must have run first, since get fetches what it provided.
    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        declareAchievements(catalog, content, ctx ? &ctx->get<ProgressInfo>() : nullptr);
        declareCounters(catalog, ctx ? &ctx->get<QuestsLog>() : nullptr);
        declareBoard(catalog, content.find<GoalsContent>(), ctx ? &ctx->get<Quests>() : nullptr);
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        state["achievements"] = {{"levels", nlohmann::json::array()}, {"counters", nlohmann::json::object()}};
        state["quests"] = nlohmann::json::object();
        // Beside the stored deal, what each card asks and pays, and the time left until the next deal.
        const Quests& board = ctx.get<Quests>();
        nlohmann::json cards = nlohmann::json::array();
        for (std::size_t i = 0; i < Quests::kCards; ++i) {
            nlohmann::json card = nlohmann::json::object();
            if (board.hasDeal() && board.QuestsInfo.size() == static_cast<std::size_t>(Quests::kQuestTypes)) {
                const QuestInfo& q = board.QuestsInfo[static_cast<std::size_t>(board.questTypes[i])];
                card["counter"] = std::string(QuestsLog::kKeys[static_cast<std::size_t>(q.id)]);
                card["target"] = q.target();
                card["reward"] = q.reward();
                card["currency"] = q.isGold ? "gold" : "ore";
            }
            if (const Quest* view = i < board.quests.size() ? board.quests[i].get() : nullptr)
                card["isComplete"] = view->isComplete;
            cards.push_back(card);
        }
        state["questBoard"] = {{"cards", cards}, {"milestones", nlohmann::json::array()}};
        const auto now = networkMoment(ctx.runtime());
        // Left out while the clock or the restart time is unknown, so a reader must not count on
        // the field.
        if (board.restartTime && now)
            state["questBoard"]["secondsLeft"] = (*board.restartTime - *now).wholeSeconds();
    }
};

}  // namespace

const GameModule& goalsModule() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for its callers.
    static const GoalsModule kModule;
    return kModule;
}

}  // namespace tenfold
