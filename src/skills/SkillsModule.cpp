/*
 * Plugs the skills into the game: it registers their components, declares their save keys and
 * reports which effects are running. The cooldown moments live in the preference store, and the
 * save section only offers a way to read and set them there. Hooks run after a load, a reset or a
 * set, so that values derived from the elevations and the buttons on screen catch up with what
 * changed. A context is optional when declaring: without one the keys are still described, but
 * nothing is bound to a running game.
 */
#include "skills/SkillsModule.h"

#include <array>

#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/ContentSlots.h"
#include "core/GameInfo.h"
#include "platform/DateTime.h"
#include "skills/AncestralStrength.h"
#include "skills/Elevation.h"
#include "skills/ElevationSave.h"
#include "skills/SkillCooldown.h"
#include "skills/SkillsComponents.h"
#include "skills/WindSubstitutions.h"

namespace tenfold {
namespace {

// Each stores the end moment of its cooldown under "<name>Time".
constexpr std::array<const char*, 9> kCooldowns = {"AccurateThrow",   "AncestralStrength", "DivineLight",
                                                   "GnomeStinginess", "GoldenFever",       "KillContract",
                                                   "NaturalSprout",   "WindSubstitutions", "Elevation"};

// Holds no data of its own, so its const methods can serve any context; state is reached through
// the context's runtime.
class SkillsModule : public GameModule {
public:
    const char* name() const override { return "skills"; }

    void registerComponents(ComponentFactory& factory) const override { registerSkillsComponents(factory); }

    // Declares the elevation keys first, then one text key per cooldown. With a null context the
    // function stops after the descriptions, because the bindings and hooks need a runtime.
    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        declareElevations(catalog, ctx ? &ctx->get<GameInfo>() : nullptr);
        SaveSection& s = catalog.section("skills", "Skills");
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        for (const char* skill : kCooldowns) {
            // Has to match SkillCooldown::timeKey(): "GoldenFever" gives "GoldenFeverTime". With a
            // different key a set would not reach the moment the button reads.
            const std::string key = std::string(skill) + "Time";
            // The skills write their moments themselves, at a cast and at their first showing; the
            // save neither writes nor loads them, and the full reset keeps them.
            SaveKey& k = s.key(key, SaveKind::Text)
                             .storedWhen([] { return false; })
                             .state(std::string("/skills/") + skill)
                             .settable(-1, skill, 0, 0, "needs a moment as \"yyyy-MM-dd HH:mm:ss\"")
                             .accepts([](const SaveValue& v) {
                                 return DateTime::parseStoredText(v.asText()).has_value();
                             })
                             .label(skill);
            // The lambdas keep the runtime pointer and their own copy of the key, since the loop's
            // string is gone by the time they run.
            if (rt)
                k.bind([rt, key] { return SaveValue(rt->prefs().getString(key)); },
                       [rt, key](const SaveValue& v) { rt->prefs().setString(key, v.asText()); });
        }
        s.setPart = SaveSection::SetPart{"skills", "", "", "skill"};
        if (!rt) return;
        // The size is checked before indexing; content with too few artifacts gives a cap of 0.
        const std::uint64_t authoredCapOf14 = content.artifacts.size() > kArtifactFlatDamage
                                                  ? content.artifacts[kArtifactFlatDamage].lvlMax
                                                  : 0;
        // Captures the number and not `content`, so the hook does not depend on that reference
        // outliving this call.
        auto follow = [rt, authoredCapOf14] { FollowElevations(*rt, authoredCapOf14); };
        s.afterLoad = [follow](const LoadContext&) { follow(); };
        s.afterReset = follow;
        // A button works from the moment it last read, so after a set each shown skill must read
        // its own again.
        s.afterSet = [rt] {
            for (SkillCooldown* skill : rt->statics<ShownSkills>().skills) skill->rereadTime();
        };
        // Also runs after sets made in other sections, not just this one.
        catalog.afterAnySet.push_back(follow);
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        const DamageValues& dv = Damage::values(rt);
        const LootFlags& loot = Drop::flags(rt);
        // Either component may be absent. The null checks below then report its effect as false.
        const AncestralStrength* taps = rt.findComponent<AncestralStrength>();
        const WindSubstitutions* wind = rt.findComponent<WindSubstitutions>();
        state["skillEffects"] = {{"NaturalSprout", dv.isNaturalSprout},
                                 {"AccurateThrow", dv.isAccurateThrow},
                                 {"KillContract", dv.isKillContract},
                                 {"GoldenFever", loot.isGoldenFever},
                                 {"GnomeStinginess", loot.isGnomeStinginess},
                                 {"AncestralStrength", taps && taps->isTapping()},
                                 {"WindSubstitutions", wind && wind->isRunning()}};
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const GameModule& skillsModule() {
    static const SkillsModule kModule;
    return kModule;
}

}  // namespace tenfold
