// A game started as a player starts it (at the loader) on a store in memory, with the scenario
// runner's steps at hand.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {

struct TutorialSession {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<devtools::ScenarioRunner> runner;

    explicit TutorialSession(int startScene = 0) {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.startScene = startScene;
        std::string error;
        session = GameSession::open(o, error);
        if (session) runner = std::make_unique<devtools::ScenarioRunner>(*session);
    }
    Runtime& rt() { return session->runtime(); }
    void wait(double seconds) { runner->runFrames(seconds, 60); }
    std::string run(const std::string& lines) {
        std::istringstream in(lines);
        std::string error;
        runner->runStream(in, error);
        return error;
    }
    bool press(const std::string& path) { return run("{\"press\": \"" + path + "\"}").empty(); }
    bool shown(const std::string& path) {
        SceneObject* o = rt().find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace tenfold::testing
