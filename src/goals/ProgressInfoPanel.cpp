/*
 * Fills the widgets for one achievement from ProgressInfo and its ladder. onShown draws at once
 * and starts a refresh each second, which onHidden stops; the shared name kRefresh links the two
 * and keeps a second timer from starting. Nothing is cached between refreshes, so a change of
 * level or of language shows at the next one. Widgets may be null and are then skipped.
 */
#include "goals/ProgressInfoPanel.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/NumberDisplay.h"
#include "goals/AchievementBonus.h"
#include "goals/ProgressInfo.h"
#include "localization/LocalizationManager.h"
#include "localization/TextKey.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr const char* kRefresh = "ProgressInfoBlock";

constexpr TextKey kLevel{"Achievement_Level"};
constexpr TextKey kBonusDamage{"Achievement_Bonus_Damage"};
constexpr TextKey kBonusCrit{"Achievement_Bonus_Crit"};
constexpr TextKey kBonusSilver{"Achievement_Bonus_Silver"};
constexpr TextKey kBonusNone{"Achievement_Bonus_None"};
constexpr TextKey kBonusNext{"Achievement_Bonus_Next"};
constexpr TextKey kBonusMax{"Achievement_Bonus_Max"};

// Silver is a factor and the other kinds are percentages: 2 becomes ×2 for silver and +2% for
// damage.
std::string valueText(AchievementBonus::Kind kind, long value) {
    if (kind == AchievementBonus::Kind::Silver) return "\u00d7" + std::to_string(value);
    return "+" + std::to_string(value) + "%";
}

TextKey kindKey(AchievementBonus::Kind kind) {
    switch (kind) {
        case AchievementBonus::Kind::Damage:
            return kBonusDamage;
        case AchievementBonus::Kind::CritDamage:
            return kBonusCrit;
        case AchievementBonus::Kind::Silver:
            return kBonusSilver;
        // The switch has no default, so a compiler can warn when a kind is added without a key;
        // until then it shows the text for no bonus.
        case AchievementBonus::Kind::None:
            break;
    }
    return kBonusNone;
}

}  // namespace

// For a damage bonus with values {2, 3} and top 2, level 1 gives +2% and next +3%, while level 2
// gives +3% and the text for the maximum.
std::string ProgressInfoPanel::BonusLine(Runtime& rt, const AchievementBonus& bonus, std::uint64_t level,
                                         std::uint64_t top) {
    auto tr = [&rt](TextKey key) { return LocalizationManager::GetTranslate(rt, key); };
    if (bonus.kind == AchievementBonus::Kind::None || bonus.values.empty()) return tr(kindKey(bonus.kind));
    // Level 0 gives nothing: no points, a silver factor of 1.
    auto at = [&](std::uint64_t l) -> long {
        if (l == 0) return bonus.kind == AchievementBonus::Kind::Silver ? 1 : 0;
        // Level l reads entry l - 1, and a level past the list reads the last one: with five
        // values, level 7 reads entry 4.
        return bonus.values[static_cast<std::size_t>(std::min<std::uint64_t>(l, bonus.values.size()) - 1)];
    };
    std::string line = tr(kindKey(bonus.kind)) + " " + valueText(bonus.kind, at(level)) + " \u00b7 ";
    if (level >= top) return line + tr(kBonusMax);
    return line + tr(kBonusNext) + " " + valueText(bonus.kind, at(level + 1));
}

void ProgressInfoPanel::onShown() {
    ProgressInfoBlock();
    // The statistics move while the panel is open (the heroes keep fighting): it follows them.
    if (!isScheduled(kRefresh)) scheduleRepeating(kRefresh, 1.0, 1.0, [this] { ProgressInfoBlock(); });
}

void ProgressInfoPanel::onHidden() {
    cancelScheduled(kRefresh);
}

void ProgressInfoPanel::ProgressInfoBlock() {
    Runtime& rt = runtime();
    ProgressInfo& info = gameContext(rt).get<ProgressInfo>();
    // The last test matters when the content has more than fourteen records: statistic would clamp
    // index 14 to 13 and show another achievement's number.
    if (progressInfoId < 0 || static_cast<std::size_t>(progressInfoId) >= info.Achievements.size() ||
        progressInfoId >= ProgressInfo::kStatistics)
        return;
    const Achievement& r = info.Achievements[static_cast<std::size_t>(progressInfoId)];
    const AchievementLadder& ladder = info.ladder(progressInfoId);
    // A level beyond the authored names and icons (a hand-made record) shows the last of them.
    auto pick = [](const std::vector<std::string>& list, std::uint64_t i) -> std::string {
        if (list.empty()) return {};
        return list[static_cast<std::size_t>(std::min<std::uint64_t>(i, list.size() - 1))];
    };
    if (skillName) skillName->text = LocalizationManager::GetTranslate(rt, pick(r.names, r.lvlNow));
    if (mainImg) mainImg->picture = pick(r.icons, r.lvlNow);
    for (std::size_t i = 0; i < progressImgBlocks.size(); ++i) {
        const bool shown = i < r.lvlMax;
        if (progressImgBlocks[i]) progressImgBlocks[i]->setActive(shown);
        if (!shown || i >= progressImgs.size() || !progressImgs[i]) continue;
        // Slot i stands for level i + 1, as entry 0 of the icons belongs to level 0. At level 2
        // slots 0 and 1 are bright and the rest faded.
        progressImgs[i]->picture = pick(r.icons, i + 1);
        progressImgs[i]->color = i < r.lvlNow ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.55f, 0.45f};
    }
    // At the top level the last target stays in view: there is no target after it.
    if (progress) {
        const BigNum now = info.statistic(progressInfoId), target = ladder.shownTarget(r.lvlNow);
        progress->text = ShownNumber(runtime(), now) + "/" + ShownNumber(runtime(), target);
        progress->inFull = PairInFull(now, target, " / ");
    }
    // Capped at the top of the ladder, so a record with level 7 of 5 still reads 5/5.
    if (levelText)
        levelText->text = LocalizationManager::GetTranslate(rt, kLevel) + " " +
                          std::to_string(std::min(r.lvlNow, ladder.top())) + "/" +
                          std::to_string(ladder.top());
    const auto index = static_cast<std::size_t>(progressInfoId);
    if (descriptionText && index < info.descriptionIds.size())
        descriptionText->text = LocalizationManager::GetTranslate(rt, info.descriptionIds[index]);
    if (bonusText && index < info.bonuses.size())
        bonusText->text = BonusLine(rt, info.bonuses[index], r.lvlNow, ladder.top());
}

}  // namespace tenfold
