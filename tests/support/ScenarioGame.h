// A game in memory on the shipped content with a scenario runner whose `state` lines are kept, for
// the tests that play an example scenario and read the states it printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"

namespace tenfold::testsupport {

struct ScenarioGame {
    ScenarioGame() {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        EXPECT_TRUE(session) << error;
        if (!session) return;
        runner = std::make_unique<devtools::ScenarioRunner>(*session);
        runner->output = [this](const std::string& line) { states.push_back(nlohmann::json::parse(line)); };
    }

    // Plays examples/scenarios/<name>.
    bool playExample(const std::string& name, std::string& error) {
        return runner && runner->runFile(TENFOLD_SOURCE_DIR "/examples/scenarios/" + name, error);
    }

    // Plays scenario lines (one step a line); gives the error of the first bad one, empty when all ran.
    std::string play(const std::string& lines) {
        std::istringstream in(lines);
        std::string error;
        if (runner) runner->runStream(in, error);
        return error;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<devtools::ScenarioRunner> runner;
    std::vector<nlohmann::json> states;
};

}  // namespace tenfold::testsupport
