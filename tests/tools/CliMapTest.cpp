// The driver's floor-map formulas, and its start where the client starts: `state` on a fresh
// profile shows the tutorial, `--scene main` the main game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace tenfold::testing {
namespace {

nlohmann::json cliJson(const std::string& args, int* exitCode = nullptr) {
    FILE* p = popen((std::string(TENFOLD_BINARY_DIR "/tools/tenfold-cli ") + args + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    // If popen failed, the status of -1 does not read as a normal exit, so exitCode becomes -1, as
    // it does for a run ended by a signal.
    const int status = p ? pclose(p) : -1;
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Callers that want only the exit code run commands whose output may be an error message, so
    // bad JSON must not throw here.
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(CliMap, TheDoorsOfABlockOpenUpToTheBestLevel) {
    const auto out = cliJson("calc map-doors --block 4 --lvl-max 45");
    // ASSERT because the indexing below would be undefined on a shorter array.
    ASSERT_EQ(out["doors"].size(), 10u) << out;
    // Block 4 begins at door 4 * 10 + 1 = 41, so index 4 is door 45, the best level and still
    // open, and index 5 is the first closed one.
    EXPECT_EQ(out["doors"][0], (nlohmann::json{{"number", 41}, {"open", true}}));
    EXPECT_EQ(out["doors"][4], (nlohmann::json{{"number", 45}, {"open", true}}));
    EXPECT_EQ(out["doors"][5], (nlohmann::json{{"number", 46}, {"open", false}}));
    int code = 0;
    cliJson("calc map-doors --block x --lvl-max 45", &code);
    EXPECT_EQ(code, 2);
}

TEST(CliMap, ATypedLevelStartsThatLevelOrNothing) {
    EXPECT_EQ(cliJson("calc map-level --text 43 --lvl-max 60")["level"], 43);
    // 0 and 61 lie just outside 1 to 60. The inner quotes are for the shell, which would otherwise
    // split "4 2" into two arguments.
    for (const char* bad : {"0", "61", "+5", "'4 2'", "99999999999", "abc", "-1"})
        EXPECT_TRUE(cliJson(std::string("calc map-level --text ") + bad + " --lvl-max 60")["level"].is_null())
            << bad;
}

TEST(CliMap, TheDriverStartsAtTheLoaderUnlessToldTheMainScene) {
    EXPECT_EQ(cliJson("state")["scene"], 2) << "a fresh profile: the tutorial";
    const auto main = cliJson("--scene main state");
    EXPECT_EQ(main["scene"], 1);
    EXPECT_TRUE(main.contains("purse"));
    // One variable serves both runs, as cliJson overwrites it on each call.
    int code = 0;
    cliJson("--scene main demo", &code);
    EXPECT_EQ(code, 2) << "demo starts no scene";
    cliJson("--scene tutorial state", &code);
    EXPECT_EQ(code, 2);
}

}  // namespace
}  // namespace tenfold::testing
