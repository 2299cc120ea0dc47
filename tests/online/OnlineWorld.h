// A world of the online rules against the real tenfold-services on a loopback port with a store
// in a fresh folder: the play service, the cloud record and the diagnostic panel with its label.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "online/CloudSaveManager.h"
#include "online/CloudSaveTest.h"
#include "online/OnlineSettings.h"
#include "online/PlayService.h"
#include "persistence/ServiceSettings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Runtime.h"
#include "platform/ServiceGameServices.h"
#include "support/FrameDriver.h"
#include "support/ServicesProcess.h"

namespace tenfold::testing {

inline std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-online-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// A game's runtime speaking to the service at `port` (0: nothing listens there).
class OnlineClient {
public:
    explicit OnlineClient(int port) : rt(options()) {
        useServiceSettings(rt, ServiceSettings::allOn("127.0.0.1", port > 0 ? port : 9));
        SceneObject& o = rt.createObject("Online");
        play = &o.addComponent<PlayService>();
        play->cloudSaveName = "tenfold-record";
        rt.setInstance<PlayService>(play);
        cloud = &o.addComponent<CloudSaveManager>();
        rt.setInstance<CloudSaveManager>(cloud);
        SceneObject& panelObject = rt.createObject("CloudSaveTest");
        label = &panelObject.addComponent<Label>();
        panel = &panelObject.addComponent<CloudSaveTest>();
        panel->debugText = label;
        rt.frame(1.0 / 60.0);  // everything starts
    }
    static RuntimeOptions options() {
        RuntimeOptions o;
        o.http = std::make_unique<CurlHttpClient>(HttpLimits{1.0, 2.0, 64 * 1024});
        return o;
    }
    GameServices& services() { return gameServices(rt); }
    // Frames until the label leaves `pending` (bounded by the wall clock).
    std::string settle(const std::string& pending) {
        testsupport::runFramesUntil(
            rt, [&] { return label->text != pending; }, 10.0);
        return label->text;
    }
    std::string signIn(const std::string& name) {
        services().setLocalPlayerName(name);
        panel->Login();
        // "Login.." then, after the sign-in, the load it starts.
        settle("Login..");
        return settle("Successful login! Attempting to load save file");
    }
    std::string save() {
        panel->Save();
        return settle("Saving to cloud...");
    }
    std::string load() {
        panel->Load();
        return settle("Loading from cloud...");
    }

    Runtime rt;
    PlayService* play = nullptr;
    CloudSaveManager* cloud = nullptr;
    CloudSaveTest* panel = nullptr;
    Label* label = nullptr;
};

class OnlineServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = freshFolder();
        ASSERT_FALSE(dataDir.empty());
        services =
            std::make_unique<testsupport::ServicesProcess>(std::vector<std::string>{"--data", dataDir});
        ASSERT_TRUE(services->started()) << services->listeningLine();
    }
    void TearDown() override {
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::string dataDir;
    std::unique_ptr<testsupport::ServicesProcess> services;
};

}  // namespace tenfold::testing
