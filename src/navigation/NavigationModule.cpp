/*
 * Plugs navigation into the game as one GameModule: it supplies the web links, registers the
 * components by name, declares four stored flags and reports the map's page in the state. The
 * links travel in two steps, from readContent into the content and from addComponents into the
 * runtime's statics. registerComponents ties names to members and methods, with a follow-up call
 * where a component needs its widgets first. declareSave works with or without a running game;
 * without one it only declares the keys.
 */
#include "navigation/NavigationModule.h"

#include "combat/Attack.h"
#include "navigation/AllWindows.h"
#include "navigation/AudioStat.h"
#include "navigation/Map.h"
#include "navigation/PanelHelpers.h"
#include "navigation/SceneLoading.h"
#include "navigation/TextWriter.h"
#include "navigation/WebLinks.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// A switch the rules keep in the store themselves: known to the state, `set` and `inspect`, and
// written by the save only once the rules wrote it.
void storeOwnedFlag(SaveSection& s, Runtime* rt, const char* key, const char* statePath, const char* field) {
    // Without a runtime the key is only declared, with its range and state path. With one, a
    // missing key reads as 1, while storedWhen still reports it as not stored. The lambdas hold
    // the bare `key` pointer, so callers must pass constants or literals that outlive the catalog.
    SaveKey& k =
        s.key(key, SaveKind::Int).range(0, 1).state(statePath).settable(-1, field, 0, 1, "needs 0 or 1");
    if (!rt) return;
    k.storedWhen([rt, key] { return rt->prefs().hasKey(key); });
    k.bind([rt, key] { return SaveValue(rt->prefs().getInt(key, 1)); },
           [rt, key](const SaveValue& v) { rt->prefs().setInt(key, v.asInt32()); });
}

// Holds no fields, so the one shared const instance carries nothing from one game to the next;
// what lasts goes into the content, the statics or the store.
class NavigationModule : public GameModule {
public:
    const char* name() const override { return "navigation"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        landmarks.windows.push_back("Canvas/Events/EventRules");
    }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(WebLinks::read(dir));
    }

    void addComponents(SceneObject&, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        if (const WebLinks* links = content.find<WebLinks>()) ctx.runtime().statics<WebLinks>() = *links;
    }

    void registerComponents(ComponentFactory& factory) const override {
        factory.add<SceneLoading>("SceneLoading")
            .component<Slider>("progressBar", &SceneLoading::progressBar);
        factory.add<SceneLoad>("SceneLoad").action("Load", &SceneLoad::Load);
        factory.add<OpenWebSite>("OpenWebSite").action("OpenSite", &OpenWebSite::Open);
        factory.add<Discord>("Discord").action("Open", &Discord::Open);

        factory.add<Map>("Map")
            .object("MapObj", &Map::MapObj)
            .component<Attack>("mainEnemy", &Map::mainEnemy)
            .object("mapContent", &Map::mapContent)
            .object("floorPackTemplate", &Map::floorPackTemplate)
            .component<ScrollView>("scrollTransform", &Map::scrollTransform)
            .object("buttonNext", &Map::buttonNext)
            .object("buttonLast", &Map::buttonLast)
            .component<InputField>("needLvlText", &Map::needLvlText)
            .action("Next", &Map::Next)
            .action("Last", &Map::Last)
            .action("GoToLvl", &Map::GoToLvl);

        factory.add<WindowStat>("WindowStat").number("windowId", &WindowStat::windowId, 0, 1000);
        factory.add<AllWindows>("AllWindows")
            .objects("windows", &AllWindows::windows)
            .action("CloseAllWindows", &AllWindows::CloseAllWindows);
        factory.add<TextWriter>("TextWriter");
        factory.add<AudioStat>("AudioStat")
            .component<Toggle>("audioToggle", &AudioStat::audioToggle)
            .component<Toggle>("musicToggle", &AudioStat::musicToggle)
            .whenBound([](AudioStat& a) { a.Apply(); });
        // bindTabs walks _pageButtons, so it has to wait until the buttons are bound; on an empty
        // list it would hook up nothing.
        factory.add<PageSwitch>("PageSwitch")
            .components<Button>("_pageButtons", &PageSwitch::_pageButtons)
            .whenBound([](PageSwitch& p) { p.bindTabs(); });
        factory.add<SafeAreaFilter>("SafeAreaFilter");
        // The two Show actions only choose the rule and refresh the counter; OpenNeedRule then
        // opens the panel of the one chosen last.
        factory.add<OpenRules>("OpenRules")
            .object("_rules", &OpenRules::_rules)
            .object("_rules2", &OpenRules::_rules2)
            .component<Label>("_ruleStatText", &OpenRules::_ruleStatText)
            .action("ShowDemonRules", &OpenRules::ShowDemonRules)
            .action("ShowEntitiesRules", &OpenRules::ShowEntitiesRules)
            .action("OpenNeedRule", &OpenRules::OpenNeedRule);
        // The action binds Change, which takes no argument and hands the bound animName on to
        // ChangeAnimStat.
        factory.add<AnimStatChanger>("AnimStatChanger")
            .text("animName", &AnimStatChanger::animName)
            .action("ChangeAnimStat", &AnimStatChanger::Change);
        factory.add<ObjectStatChanger>("ObjectStatChanger")
            .object("target", &ObjectStatChanger::target)
            .action("ChangeObjectStat", &ObjectStatChanger::Change);
        factory.add<ChooseRaceText>("ChooseRaceText")
            .objects("CheckmarkTexts", &ChooseRaceText::CheckmarkTexts)
            .component<Button>("SendButton", &ChooseRaceText::SendButton);
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        // The sound switches: on (1) unless the player switched them off; the full reset keeps them.
        SaveSection& sound = catalog.section("sound", "Sound switches");
        storeOwnedFlag(sound, rt, AudioStat::kAudioKey, "/sound/effects", "effects");
        storeOwnedFlag(sound, rt, AudioStat::kMusicKey, "/sound/music", "music");
        sound.setPart = SaveSection::SetPart{"sound", "", "", "field"};
        if (rt)
            sound.afterSet = [rt] {
                // A set writes only the store; Apply reads it again so that the toggles and the
                // mixer groups follow. With no AudioStat in the scene the new value waits in the
                // store until one starts.
                if (AudioStat* a = rt->findComponent<AudioStat>()) a->Apply();
            };
        // Whether the tutorial was finished (0) and the welcome shown (0): the loader and the
        // tutorial read them; the full reset keeps them.
        SaveSection& start = catalog.section("startup", "Start-up");
        storeOwnedFlag(start, rt, SceneLoading::kFirstStartKey, "/startup/isFirstStart", "isFirstStart");
        storeOwnedFlag(start, rt, "isFirstGameStart", "/startup/isFirstGameStart", "isFirstGameStart");
        start.setPart = SaveSection::SetPart{"startup", "", "", "field"};
    }

    void describeScene(Runtime& rt, nlohmann::json& state) const override {
        if (Map* map = rt.findComponent<Map>(); map && map->isActive()) {
            nlohmann::json blocks = nlohmann::json::array();
            for (std::int32_t b : map->shownBlocks()) blocks.push_back(b);
            // `next` and `last` ask activeInHierarchy, so a button under a hidden parent counts as
            // not shown. With best level 120 the newest page gives blocks 12 down to 7, and only
            // `last` can be true.
            state["map"] = {{"blocks", blocks},
                            {"next", map->buttonNext && map->buttonNext->activeInHierarchy()},
                            {"last", map->buttonLast && map->buttonLast->activeInHierarchy()}};
        }
    }
};

}  // namespace

// The instance is built on the first call and lives until the program ends, so callers may keep
// the reference.
const GameModule& navigationModule() {
    static const NavigationModule kModule;
    return kModule;
}

}  // namespace tenfold
