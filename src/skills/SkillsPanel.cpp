/*
 * Fills the rows of the skills panel from the skill buttons and the hero list. Showing the panel
 * runs one pass that pairs row and button by index, writes the cooldown length and the unlock
 * condition, and colours the latter by whether it is met. The pass only reads the skills, and a
 * later change shows up at the next call of Show.
 */
#include "skills/SkillsPanel.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Gives null for a missing row, child or label, so callers can skip that text with a single test.
Label* rowLabel(SceneObject* row, const char* name) {
    SceneObject* o = row ? row->child(name) : nullptr;
    return o ? o->getComponent<Label>() : nullptr;
}

const Color kOpen{0.55f, 0.9f, 0.45f, 1};
const Color kLocked{1.0f, 0.72f, 0.35f, 1};

}  // namespace

// Whole minutes are shown as minutes, anything else as seconds: 600 gives 10 minutes, while 90
// stays 90 seconds. Zero takes the seconds form.
std::string cooldownLengthText(Runtime& rt, std::int32_t seconds) {
    if (seconds > 0 && seconds % 60 == 0)
        return LocalizationManager::GetTranslateWith(rt, "Skills_CooldownMinutes",
                                                     {std::to_string(seconds / 60)});
    return LocalizationManager::GetTranslateWith(rt, "Skills_CooldownSeconds", {std::to_string(seconds)});
}

void SkillsPanel::onShown() {
    Show();
}

void SkillsPanel::Show() {
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    // Stops at the shorter list, so an unpaired row or skill is left alone.
    for (std::size_t i = 0; i < rows.size() && i < skills.size(); ++i) {
        const SkillCooldown* s = skills[i];
        if (!s) continue;
        if (Label* l = rowLabel(rows[i], "Cooldown"))
            l->text = LocalizationManager::GetTranslateWith(rt, "Skills_Cooldown",
                                                            {cooldownLengthText(rt, s->_callDown)});
        if (Label* l = rowLabel(rows[i], "Unlock")) {
            std::string hero;
            // A slot beyond the hero list leaves the name empty. A hero without a `nameId` is
            // shown by its plain name, untranslated.
            if (s->unlockSlot() < game.Heroes.size()) {
                const Hero& h = game.Heroes[s->unlockSlot()];
                hero = h.nameId.empty() ? h.name : LocalizationManager::GetTranslate(rt, h.nameId);
            }
            const bool open = s->isUnlocked();
            l->text = LocalizationManager::GetTranslateWith(rt, open ? "Skills_Open" : "Skills_Opens",
                                                            {hero, std::to_string(s->unlockLevel())});
            l->color = open ? kOpen : kLocked;
        }
    }
}

}  // namespace tenfold
