/*
 * Connects the comfort page, its settings and the key bindings to the rest of the game through the
 * GameModule hooks. The bindings travel from keys.json into the content, and from there into the
 * runtime's statics, where ComfortPanel reads them for its key list. The four settings stay in the
 * PrefStore: the save catalog gets their ranges and, when a game is running, functions that read
 * and write the store directly, so there is no second copy to keep in step.
 */
#include "comfort/ComfortModule.h"

#include "comfort/ComfortPanel.h"
#include "comfort/ComfortSettings.h"
#include "comfort/KeyBindings.h"
#include "comfort/NumberTip.h"
#include "core/FloatingNumbersSetting.h"
#include "core/GameContext.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

// A setting the rules keep in the store themselves: known to the state, `set` and `inspect`,
// written by the save only once the player chose it; the full reset keeps it.
void storeOwnedInt(SaveSection& s, Runtime* rt, const char* key, std::int64_t firstStart, std::int64_t lo,
                   std::int64_t hi, const char* statePath, const char* field, const std::string& refusal) {
    // The range and the settable field share lo and hi, so a loaded value and one set by hand are
    // held to the same limits.
    SaveKey& k = s.key(key, SaveKind::Int)
                     .firstStart(firstStart)
                     .range(lo, hi)
                     .state(statePath)
                     .settable(-1, field, lo, hi, refusal);
    // Without a runtime the key is still declared, with its default and limits, but has no store
    // to read from or write to.
    if (!rt) return;
    // The lambdas keep the key as a pointer, not a copy of its text, so a caller must pass a
    // string that outlives the catalog, such as a constant.
    k.storedWhen([rt, key] { return rt->prefs().hasKey(key); });
    // Reading falls back to firstStart while the store lacks the key, so an untouched setting
    // reads as its default without being written.
    k.bind([rt, key,
            firstStart] { return SaveValue(rt->prefs().getInt(key, static_cast<std::int32_t>(firstStart))); },
           [rt, key](const SaveValue& v) { rt->prefs().setInt(key, v.asInt32()); });
}

class ComfortModule : public GameModule {
public:
    const char* name() const override { return "comfort"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(readKeyBindings(dir + "/keys.json"));
    }

    void registerComponents(ComponentFactory& factory) const override {
        factory.add<ComfortPanel>("ComfortPanel")
            .components<Image>("formatButtons", &ComfortPanel::formatButtons)
            .component<Label>("scaleText", &ComfortPanel::scaleText)
            .component<Toggle>("muteToggle", &ComfortPanel::muteToggle)
            .component<Toggle>("floatingToggle", &ComfortPanel::floatingToggle)
            .component<Label>("status", &ComfortPanel::status)
            .object("confirm", &ComfortPanel::confirm)
            .component<Label>("previewLevel", &ComfortPanel::previewLevel)
            .component<Label>("previewPurse", &ComfortPanel::previewPurse)
            .component<Label>("previewHeroes", &ComfortPanel::previewHeroes)
            .object("keyList", &ComfortPanel::keyList)
            .object("keyRow", &ComfortPanel::keyRow)
            .action("Suffix", &ComfortPanel::Suffix)
            .action("Scientific", &ComfortPanel::Scientific)
            .action("Engineering", &ComfortPanel::Engineering)
            .action("Letters", &ComfortPanel::Letters)
            .action("ScaleDown", &ComfortPanel::ScaleDown)
            .action("ScaleUp", &ComfortPanel::ScaleUp)
            .action("Copy", &ComfortPanel::Copy)
            .action("SaveFile", &ComfortPanel::SaveFile)
            .action("Paste", &ComfortPanel::Paste)
            .action("OpenFile", &ComfortPanel::OpenFile)
            .action("ConfirmImport", &ComfortPanel::ConfirmImport)
            .action("CancelImport", &ComfortPanel::CancelImport);
    }

    void addComponents(SceneObject&, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        // Copied by value, so the runtime's table does not depend on how long the content lives.
        // Content without bindings leaves the table as it was.
        if (const auto* bindings = content.find<KeyBindings>())
            ctx.runtime().statics<KeyBindings>() = *bindings;
    }

    // Builds a fresh layout on each call, so the tip reported is the one under the pointer at this
    // moment; numberTip is null when there is none.
    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        ScreenLayout layout;
        layout.build(rt);
        const Label* tip = numberTipNow(layout, rt.pointer(), rt.clock().realTime());
        state["numberTip"] = tip ? nlohmann::json(tip->inFull) : nlohmann::json();
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        SaveSection& s = catalog.section("comfort", "Comfort settings");
        // The upper limit follows kNumberFormats, but the refusal text lists the choices by hand:
        // a new format needs both changed, along with a button and an action on the page.
        storeOwnedInt(s, rt, kNumberFormatKey, 0, 0, kNumberFormats - 1, "/comfort/numberFormat",
                      "numberFormat", "needs 0 (suffix), 1 (scientific), 2 (engineering) or 3 (letters)");
        storeOwnedInt(s, rt, comfort::kUiScaleKey, comfort::kNormalScale, comfort::kSmallestScale,
                      comfort::kLargestScale, "/comfort/uiScale", "uiScale",
                      "needs a percentage from 75 to 150");
        storeOwnedInt(s, rt, comfort::kMutedKey, 0, 0, 1, "/comfort/muted", "muted", "needs 0 or 1");
        storeOwnedInt(s, rt, kFloatingNumbersKey, 1, 0, 1, "/comfort/floatingNumbers", "floatingNumbers",
                      "needs 0 (off) or 1 (on)");
        s.setPart = SaveSection::SetPart{"comfort", "", "", "field"};
    }
};

}  // namespace

const GameModule& comfortModule() {
    static const ComfortModule kModule;
    return kModule;
}

}  // namespace tenfold
