/*
 * Picks the locked skill and the hero milestone that lack the fewest levels and writes one line of
 * text for each. Show does all the work: it runs at each showing, from a one-second timer and on a
 * language change. It first gathers everything the texts depend on into a Made record and stops if
 * that equals the record kept from the last run, so translation and number formatting happen only
 * after a change.
 */
#include "skills/NextGoal.h"

#include <string_view>
#include <utility>

#include "combat/Damage.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NumberDisplay.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// The text key of each unlock's name.
std::string_view nameKey(const std::string& skill) {
    static const std::pair<std::string_view, std::string_view> kKeys[] = {
        {"AncestralStrength", "skill_ancestral"},
        {"DivineLight", "skill_divine_light"},
        {"GoldenFever", "skill_golden_fever"},
        {"NaturalSprout", "skill_natural_sprout"},
        {"AccurateThrow", "skill_accurate_throw"},
        {"KillContract", "skill_kill_contract"},
        {"GnomeStinginess", "skill_gnome_stinginess"},
        {"WindSubstitutions", "skill_wind"},
        {"Elevation", "Elevation_Button"}};
    for (const auto& [name, key] : kKeys)
        if (name == skill) return key;
    // A skill missing from the table gives an empty key, which Show hands to GetTranslate as it
    // is.
    return {};
}

std::string heroName(Runtime& rt, const Hero& h) {
    return h.nameId.empty() ? h.name : LocalizationManager::GetTranslate(rt, h.nameId);
}

}  // namespace

// The integer division drops the remainder, so a level already on a step moves to the following
// one: 30 gives (1 + 1) * 25 = 50, and 50 gives 75. From 100 to 224 the answer is 225, and 225
// gives 250.
std::optional<std::int32_t> nextMilestone(std::int32_t level, std::int32_t cap) {
    std::int32_t next = 0;
    if (level < 100)
        next = (level / 25 + 1) * 25;
    else if (level < 225)
        next = 225;
    else
        next = (level / 25 + 1) * 25;
    // A milestone exactly at the cap still counts; level 150 with a cap of 200 has none, as 225
    // lies beyond it.
    if (next > cap) return std::nullopt;
    return next;
}

std::optional<Milestone> nearestMilestone(const GameInfo& game) {
    std::optional<Milestone> best;
    std::int32_t bestGap = 0;
    for (std::size_t slot = 1; slot < game.Heroes.size(); ++slot) {
        const Hero& h = game.Heroes[slot];
        if (h.lvlNow <= 0 || h.isDead) continue;
        const auto next = nextMilestone(h.lvlNow, h.lvlMax);
        if (!next) continue;
        const std::int32_t gap = *next - h.lvlNow;
        // The strict comparison keeps the earlier slot on a tie: heroes at 20 and 45 both lack 5
        // levels, and the first one found stays.
        if (!best || gap < bestGap) {
            best = Milestone{slot, *next};
            bestGap = gap;
        }
    }
    return best;
}

void NextGoal::onCreated() {
    // The texts may arrive after the line was first shown (it then read "Goal_Unlock"), and a new
    // language should not wait for the next second.
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        // The connection also fires while the line is hidden or before a GameInfo exists, and Show
        // needs one; a skipped change is picked up by the next showing.
        if (object().activeInHierarchy() && gameContext(runtime()).find<GameInfo>()) Show();
    });
}

void NextGoal::onShown() {
    Show();
    // The check keeps a repeated showing from adding a second timer while one is still scheduled.
    if (!isScheduled("Show")) scheduleRepeating("Show", 1.0, 1.0, [this] { Show(); });
}

void NextGoal::Show() {
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    const SkillCooldown* nearest = nullptr;
    if (unlockText) {
        std::int32_t gap = 0;
        for (const SkillCooldown* s : skills) {
            // isUnlocked is also false for a slot outside the roster, so the bounds check is
            // needed before the hero is read below.
            if (!s || s->isUnlocked() || s->unlockSlot() >= game.Heroes.size()) continue;
            const std::int32_t g = s->unlockLevel() - game.Heroes[s->unlockSlot()].lvlNow;
            // Both assignments belong to the if. A skill needing 100 with its hero at 90 (gap 10)
            // wins over one needing 25 with its hero at 10 (gap 15).
            if (!nearest || g < gap) nearest = s, gap = g;
        }
    }
    std::optional<Milestone> m;
    if (milestoneText) m = nearestMilestone(game);

    // The texts follow the language, the number format, the unlock and the milestone named, and
    // the heroes' names; a second that changed none of them keeps them.
    const Localization& l = rt.statics<Localization>();
    Made now;
    now.known = true;
    now.unlockLabel = unlockText;
    now.milestoneLabel = milestoneText;
    // The table's address serves only for comparison, to notice that another table has been
    // loaded.
    now.table = l.localization.get();
    now.language = l.SelectedLanguage;
    now.format = static_cast<std::int32_t>(shownNumberFormat(rt));
    now.skill = nearest;
    if (nearest) {
        const Hero& h = game.Heroes[nearest->unlockSlot()];
        now.unlockLevel = nearest->unlockLevel();
        now.unlockHeroId = h.nameId;
        now.unlockHeroName = h.name;
    }
    if (m) {
        const Hero& h = game.Heroes[m->slot];
        now.milestone = true;
        now.slot = m->slot;
        now.level = m->level;
        // The current level is part of the record because the milestone text shows the factor at
        // that level too, so each level gained rewrites it.
        now.lvlNow = h.lvlNow;
        now.heroId = h.nameId;
        now.heroName = h.name;
    }
    const Made& was = made_;
    if (was.known && was.unlockLabel == now.unlockLabel && was.milestoneLabel == now.milestoneLabel &&
        was.table == now.table && was.language == now.language && was.format == now.format &&
        was.skill == now.skill && was.unlockLevel == now.unlockLevel &&
        was.unlockHeroId == now.unlockHeroId && was.unlockHeroName == now.unlockHeroName &&
        was.milestone == now.milestone && was.slot == now.slot && was.level == now.level &&
        was.lvlNow == now.lvlNow && was.heroId == now.heroId && was.heroName == now.heroName)
        return;
    // `was` refers to made_ and `now` is emptied here, so the code below works from `nearest` and
    // `m` instead.
    made_ = std::move(now);

    if (unlockText) {
        unlockText->text = nearest
                               ? LocalizationManager::GetTranslateWith(
                                     rt, "Goal_Unlock",
                                     {LocalizationManager::GetTranslate(rt, nameKey(nearest->skillName())),
                                      heroName(rt, game.Heroes[nearest->unlockSlot()]),
                                      std::to_string(nearest->unlockLevel())})
                               : std::string();
    }
    if (milestoneText) {
        if (m) {
            const Hero& h = game.Heroes[m->slot];
            milestoneText->text = LocalizationManager::GetTranslateWith(
                rt, "Goal_Milestone",
                {heroName(rt, h), std::to_string(m->level),
                 ShownNumber(rt, Damage::GetStaticModifierSkills(h.lvlNow)),
                 ShownNumber(rt, Damage::GetStaticModifierSkills(m->level))});
        } else {
            milestoneText->text.clear();
        }
    }
}

}  // namespace tenfold
