/*
 * Connects the online features to the game through the hooks of GameModule. The settings read into
 * the content are looked up again when the components are added, where they configure PlayService.
 * The components put into the context there are what the state report finds later. The account's
 * name and key are not stored here: their save keys read and write the game services directly.
 */
#include "online/OnlineModule.h"

#include "admin/DeveloperPanels.h"
#include "online/CloudSaveManager.h"
#include "online/CloudSaveTest.h"
#include "online/GameServicesPanel.h"
#include "online/OnlineSettings.h"
#include "online/PlayService.h"

namespace tenfold {
namespace {

// Has no fields and only const hooks; what it sets up lives in the content, the context or the
// game object passed in, so one shared instance is enough.
class OnlineModule : public GameModule {
public:
    const char* name() const override { return "online"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(readOnlineSettings(dir + "/online.json"));
    }

    void registerComponents(ComponentFactory& factory) const override {
        // Each widget and action is registered under a string beside its member pointer. Renaming
        // a member in C++ leaves that string as it was, and a new widget or button action needs
        // its own entry here to be reachable by name.
        factory.add<GameServicesPanel>("GameServicesPanel")
            .component<InputField>("nameField", &GameServicesPanel::nameField)
            .component<Label>("playerText", &GameServicesPanel::playerText)
            .component<Button>("signInButton", &GameServicesPanel::signInButton)
            .component<Button>("signOutButton", &GameServicesPanel::signOutButton)
            .component<Label>("listTitle", &GameServicesPanel::listTitle)
            .components<Label>("rows", &GameServicesPanel::rows)
            .component<Label>("cloudText", &GameServicesPanel::cloudText)
            .component<Button>("saveButton", &GameServicesPanel::saveButton)
            .component<Button>("loadButton", &GameServicesPanel::loadButton)
            .action("Open", &GameServicesPanel::Open)
            .action("SignIn", &GameServicesPanel::SignIn)
            .action("SignOut", &GameServicesPanel::SignOut)
            .action("ShowAchievements", &GameServicesPanel::ShowAchievements)
            .action("ShowLeaderboard", &GameServicesPanel::ShowLeaderboard)
            .action("SaveToCloud", &GameServicesPanel::SaveToCloud)
            .action("LoadFromCloud", &GameServicesPanel::LoadFromCloud);
        // The diagnostic panel of the cloud save is a developer's tool.
        if (developerPanelsBuilt())
            factory.add<CloudSaveTest>("CloudSaveTest")
                .component<Label>("debugText", &CloudSaveTest::debugText)
                .action("Login", &CloudSaveTest::Login)
                .action("Logout", &CloudSaveTest::Logout)
                .action("Save", &CloudSaveTest::Save)
                .action("Load", &CloudSaveTest::Load);
    }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& play = game.addComponent<PlayService>();
        // The settings may be absent from the content; PlayService is then added and provided
        // without being configured, and no leaderboard id is set.
        if (const auto* settings = content.find<OnlineSettings>()) {
            play.configure(*settings);
            useLeaderboardId(ctx.runtime(), settings->leaderboardId);
        }
        ctx.provide(play);
        // Provided to the context so that describeState can find it there.
        ctx.provide(game.addComponent<CloudSaveManager>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext* ctx) const override {
        SaveSection& s = catalog.section("online", "Game services");
        // The player's account on the game services: the name they signed in with and the key the
        // service gave for it. The full reset keeps both; the key never shows in the state, in
        // `inspect` or in an exported save.
        SaveKey& player = s.key("GameServicesPlayer", SaveKind::Text)
                              .state("/online/player")
                              .settable(-1, "player", 0, 0, "needs a player name");
        SaveKey& key = s.key("GameServicesKey", SaveKind::Text).secret();
        s.setPart = SaveSection::SetPart{"online", "", "", "field"};
        // Without a context the keys are declared but not bound, so the catalog can be built with
        // no running game.
        if (!ctx) return;
        // The bindings below copy this pointer, so they may be called only while the runtime
        // exists.
        Runtime* rt = &ctx->runtime();
        player.bind([rt] { return SaveValue(gameServices(*rt).localPlayerName()); },
                    [rt](const SaveValue& v) { gameServices(*rt).setLocalPlayerName(v.asText()); });
        // Like the name, the key is fetched at each read and passed on at each write, so no second
        // copy here can fall out of step.
        key.bind([rt] { return SaveValue(gameServices(*rt).accountKey()); },
                 [rt](const SaveValue& v) { gameServices(*rt).setAccountKey(v.asText()); });
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        // Indexing creates the "online" entry when it is absent, and the reference lets the fields
        // below be added to what is already there.
        nlohmann::json& online = state["online"];
        online["signedIn"] = gameServices(ctx.runtime()).isAuthenticated();
        // The cloud part is left out when the context has no CloudSaveManager; the signed-in flag
        // is reported either way.
        if (const auto* cloud = ctx.find<CloudSaveManager>())
            online["cloud"] = {{"SaveCount", cloud->state.SaveCount},
                               {"LastSaveTime", cloud->state.LastSaveTime.toStoredText()}};
    }
};

}  // namespace

const GameModule& onlineModule() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const OnlineModule kModule;
    return kModule;
}

}  // namespace tenfold
