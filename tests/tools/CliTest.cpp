// tenfold-cli as a user runs it: outputs, exit codes and one-line errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tenfold::testing {
namespace {

struct Result {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

Result cli(const std::string& args) {
    const std::string cmd = std::string(TENFOLD_BINARY_DIR "/tools/tenfold-cli ") + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

nlohmann::json json(const Result& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(Cli, HelpVersionAndBadArguments) {
    EXPECT_EQ(cli("--help").exitCode, 0);
    EXPECT_NE(cli("--help").out.find("calc notation VALUE"), std::string::npos);
    EXPECT_EQ(json(cli("--version --json"))["version"].is_string(), true);
    struct Case {
        const char* args;
    } bad[] = {{"jump"},
               {"--frobnicate"},
               {"calc"},
               {"calc notation 12a"},
               {"calc notation"},
               {"calc enemy-hp 0"},
               {"calc drop-silver"},
               {"calc drop-silver --enemy-hp x"},
               {"fight --taps 100"},
               {"run"},
               {"demo --seconds x"},
               {"--profile"}};
    for (const auto& c : bad) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
        EXPECT_EQ(r.out.rfind("tenfold-cli: ", 0), 0u) << c.args << ": " << r.out;
    }
}

TEST(Cli, Formulas) {
    EXPECT_EQ(json(cli("calc notation 12345 --json"))["text"], "12.3k");
    EXPECT_EQ(cli("calc notation -12345").out, "-12k\n");
    const auto hp = json(cli("calc enemy-hp 25"));
    EXPECT_EQ(hp["normal"], "792520");
    EXPECT_EQ(hp["boss"], "7925200");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 1515 --artifact6 10"))["silver"], "130");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 45 --vip 3 --achievement1 4"))["silver"], "72");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 45 --gnome --money-bonus --artifact12 1"))["silver"],
              "12000");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 10 --slot11-level 150"))["silver"], "8");
}

TEST(Cli, DemoAndFight) {
    const auto demo = json(cli("demo --seconds 2 --json"));
    EXPECT_EQ(demo["frames"], 120);
    EXPECT_EQ(demo["beats"], 3);  // scheduled when it starts, in the first frame
    const auto fight = json(cli("fight --seconds 30 --taps 5 --json"));
    ASSERT_TRUE(fight.is_object()) << fight;
    EXPECT_EQ(fight["taps"], 150);
    EXPECT_GE(fight["fight"]["lvl"].get<int>(), 1);
    EXPECT_TRUE(fight.contains("DPS"));
}

TEST(Cli, RunStopsAtABadLineWithItsNumber) {
    char folder[] = "/tmp/tenfold-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string scenario = std::string(folder) + "/s.jsonl";
    std::ofstream(scenario) << "{\"wait\": 1}\n{\"tap\": 3}\n{\"wait\": \"long\"}\n";
    const Result r = cli(std::string("--profile ") + folder + " run " + scenario);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("line 3: wait needs seconds from 0"), std::string::npos) << r.out;
    std::ofstream(scenario)
        << "{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"77\"}}}\n{\"state\": true}\n";
    const Result ok = cli(std::string("--profile ") + folder + " run " + scenario);
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    EXPECT_EQ(json(ok)["purse"]["gold"], "77");
    // The run quit like a player: the next start reads the gold back from the profile.
    const Result state = cli(std::string("--profile ") + folder + " --json state");
    EXPECT_EQ(json(state)["purse"]["gold"], "77") << state.out;
    std::system((std::string("rm -rf ") + folder).c_str());
}

}  // namespace
}  // namespace tenfold::testing
