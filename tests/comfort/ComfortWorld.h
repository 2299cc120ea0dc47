// A game on a profile folder of its own for the comfort tests, played through scenario lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"
#include "support/ChildProcess.h"

namespace tenfold::testsupport {

// Owns the profile folder and the session opened on it. The folder is declared first, so it is
// destroyed last and is still there while the session closes.
class ComfortGame {
public:
    explicit ComfortGame(const std::string& name) : folder(name) {
        SessionOptions o;
        o.profileDir = folder.path;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        // The language is fixed so that the tests can compare English labels on a machine of any
        // language.
        o.systemLanguage = "en_US.UTF-8";
        o.startScene = 1;
        std::string error;
        session = GameSession::open(o, error);
        EXPECT_TRUE(session) << error;
    }
    Runtime& rt() { return session->runtime(); }
    // Plays scenario lines; gives the error of a bad one.
    std::string play(const std::string& lines) {
        // Each call gets a new runner, but the game belongs to the session, so a later call goes
        // on where the last one stopped. The runner's output is dropped.
        devtools::ScenarioRunner runner(*session);
        runner.output = [](const std::string&) {};
        std::istringstream in(lines);
        std::string error;
        runner.runStream(in, error);
        return error;
    }
    nlohmann::json state() { return devtools::stateToJson(rt()); }
    bool shown(const std::string& path) {
        const SceneObject* o = rt().find(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or label gives a text naming the path, so a failed comparison shows which
    // one was not found.
    std::string label(const std::string& path) {
        const SceneObject* o = rt().find(path);
        const Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }

    ScratchFolder folder;
    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testsupport
