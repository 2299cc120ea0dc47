// tenfold-cli as a user runs it: outputs, exit codes and one-line errors, its help against the
// README's table of commands, and the commands scripts/play names when there is no display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tenfold::testing {
namespace {

// Runs the built command-line program through a shell and judges it by its exit code and its
// combined output. Command lines go through cli to shell, which fills a Result, and small helpers
// then split, count or parse the text. Two readers pull the command usages out of the README and
// out of the help text so that the tests can compare them and use them as input. Tests that need
// files work in a temporary folder that is deleted when it goes out of scope.
struct Result {
    int exitCode = -1;
    std::string out;  // stdout and stderr together
};

// Appends a redirect so that stderr lands in the same pipe, then reads to the end before closing.
// fgets hands over at most 4095 characters at a time, so a longer line arrives in pieces and is
// joined again by appending.
Result shell(const std::string& command) {
    Result r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = pclose(p);
    // Only a normal end has an exit code. A shell ended by a signal keeps -1, as does a failed
    // popen, and no test expects that value.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The arguments are pasted into the shell line unquoted: spaces separate them, and characters
// special to the shell would be interpreted.
Result cli(const std::string& args) {
    return shell(std::string(TENFOLD_BINARY_DIR "/tools/tenfold-cli ") + args);
}

// Does not throw on bad text but returns a discarded value, on which a lookup by key throws and
// fails the test. As stderr is part of the text, a stray warning beside the JSON also makes it
// unreadable.
nlohmann::json json(const Result& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
}

// A newline at the end adds no empty last line, and empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Counts without overlap, as each search starts behind the last match: "aa" occurs once in "aaa".
// The part must not be empty, or the search would never move on.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct TempFolder {
    TempFolder() {
        // mkdtemp replaces the six X in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/tenfold-cli-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~TempFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor. An
        // empty path means no folder was made, so nothing is removed.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The usage column of the command table under "## Headless driver" in README.md.
std::vector<std::string> readmeCommands() {
    // Walks the file with two flags: inSection is set by the right heading, and inTable by the
    // header row of the table. A README that cannot be opened reads as empty text and gives no
    // usages.
    std::ifstream in(TENFOLD_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> usages;
    bool inSection = false, inTable = false;
    for (const std::string& line : lines(text.str())) {
        // Each second-level heading decides the flag anew, so the next one ends the section. A
        // heading with three # signs does not match, because its third character is not a space.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Headless driver";
        if (!inSection) continue;
        if (line.rfind("| command |", 0) == 0) {
            inTable = true;
        } else if (inTable && line.rfind("|", 0) != 0) {
            // The first line after the table that does not begin with a bar ends the search, so
            // later tables are not read.
            break;
        } else if (inTable && line.rfind("|---", 0) != 0) {
            // The usage is the first piece of the row in backticks; a row starting with `run FILE`
            // gives run FILE. Without any backtick both searches return npos, and the row is
            // skipped.
            const auto open = line.find('`');
            const auto close = line.find('`', open + 1);
            if (open != std::string::npos && close != std::string::npos)
                usages.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return usages;
}

// The usage lines of the "commands:" part of --help: indented by two spaces, summaries by more.
std::vector<std::string> helpCommands(const std::string& help) {
    std::vector<std::string> usages;
    bool inCommands = false;
    for (const std::string& line : lines(help)) {
        if (line == "commands:") {
            inCommands = true;
        } else if (inCommands && line.empty()) {
            // The blank line closes the command list, so indented lines of later parts, such as
            // options, are not taken for commands.
            break;
        } else if (inCommands && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            // A line with exactly two leading spaces is a usage, and the cut removes them. Deeper
            // indented lines are summaries and match no branch.
            usages.push_back(line.substr(2));
        }
    }
    return usages;
}

TEST(Cli, HelpListsExactlyTheCommandsOfTheReadme) {
    const Result help = cli("--help");
    EXPECT_EQ(help.exitCode, 0);
    const auto readme = readmeCommands();
    const auto listed = helpCommands(help.out);
    // Guards against a README whose table was not found: two empty lists would agree with each
    // other and the loops below would check nothing.
    ASSERT_GE(readme.size(), 6u);
    const std::set<std::string> inReadme(readme.begin(), readme.end()), inHelp(listed.begin(), listed.end());
    for (const auto& usage : inReadme) EXPECT_TRUE(inHelp.count(usage)) << "not in --help: " << usage;
    for (const auto& usage : inHelp) EXPECT_TRUE(inReadme.count(usage)) << "not in the README: " << usage;
    // The sets hide repeats, so the sizes are compared to catch a command listed twice in the
    // help.
    EXPECT_EQ(listed.size(), inHelp.size()) << help.out;
}

TEST(Cli, EveryCommandAndFormulaTakesHelp) {
    for (const std::string& usage : readmeCommands()) {
        std::istringstream words(usage);
        std::string name, formula;
        words >> name;
        // Only the command name is kept, plus the formula name for calc, since the rest of a usage
        // is placeholders. A row for calc enemy-hp thus runs as calc enemy-hp --help.
        if (name == "calc") words >> formula;
        const Result r = cli(name + (formula.empty() ? "" : " " + formula) + " --help");
        EXPECT_EQ(r.exitCode, 0) << usage;
        // Empty output is replaced by an empty string, because front on an empty list is
        // undefined.
        const auto first = lines(r.out).empty() ? std::string() : lines(r.out).front();
        EXPECT_EQ(first.rfind("usage: tenfold-cli ", 0), 0u) << usage << ": " << r.out;
        EXPECT_NE(first.find(usage), std::string::npos) << usage << ": " << r.out;
    }
    const Result calc = cli("calc --help");
    for (const std::string& usage : readmeCommands())
        if (usage.rfind("calc ", 0) == 0) {
            // The two spaces and the newline pin the usage to a line of its own, not merely a
            // mention inside other text.
            EXPECT_NE(calc.out.find("  " + usage + "\n"), std::string::npos) << usage;
        }
}

TEST(Cli, BadArgumentsExitTwoWithOneLine) {
    // The cases cover missing, unknown, repeated and surplus arguments, values that are no number
    // or out of range, and options used with or placed after a command that does not take them
    // there. Options must be spelled in full: --tap does not pass for --taps.
    const char* bad[] = {"",
                         "jump",
                         "--frobnicate",
                         "--profile",
                         "--version demo",
                         "demo extra",
                         "demo --seconds 2x",
                         "--profile /tmp demo",
                         "demo --profile /tmp",
                         "state extra",
                         "inspect extra",
                         "run",
                         "run a.jsonl b.jsonl",
                         "fight --taps 100",
                         "fight --seconds 1 --seconds 2",
                         "fight --seconds",
                         "fight --tap 3",
                         "calc",
                         "calc jump",
                         "calc notation",
                         "calc notation 12a",
                         "calc notation 5 6",
                         "calc notation 5 --level 3",
                         "calc enemy-hp 0",
                         "calc enemy-hp 3 --gnome",
                         "calc drop-silver",
                         "calc drop-silver --enemy-hp x",
                         "calc drop-silver --enemy-hp 3 extra",
                         "calc drop-silver --enemy-hp 3 --gnome=1",
                         "--profile /tmp calc drop-silver --enemy-hp 3",
                         "calc offline --level 1 --mob 1 --dps 1",
                         "calc time-skip --level 1 --mob 1 --dps 1 --seconds 5",
                         "--lang",
                         "--lang de state",
                         "--lang ru --lang en state",
                         "state --lang ru",
                         "--lang ru calc notation 5",
                         "--lang en inspect",
                         "--lang ru demo"};
    for (const char* args : bad) {
        const Result r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // One newline together with the prefix at the very start means the message is the whole
        // output, with no usage text after it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
        EXPECT_EQ(r.out.rfind("tenfold-cli: ", 0), 0u) << args << ": " << r.out;
    }
}

TEST(Cli, AMissingFileIsNamedOnce) {
    TempFolder f;
    const std::string missing = f.path + "/none";
    struct Case {
        std::string args, named;
    } cases[] = {{"--profile " + f.path + "/profile run " + missing + ".jsonl", missing + ".jsonl"},
                 {"--profile " + missing + " inspect", missing + "/tenfold.db"},
                 {"--content " + missing + " state", missing + "/roster.json"}};
    for (const auto& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // Exactly one occurrence is wanted: zero would hide which file is missing, and two would
        // mean the path was added to a message that already had it.
        EXPECT_EQ(occurrences(r.out, c.named), 1u) << c.args << ": " << r.out;
    }
    // The scenario is looked for before the game starts, so the profile was never created.
    EXPECT_FALSE(std::filesystem::exists(f.path + "/profile"));
}

TEST(Cli, FormulasPrintJson) {
    EXPECT_EQ(json(cli("calc notation 12345"))["text"], "12.3k");
    // The leading minus must be read as part of the number and not as an option, and --json is
    // accepted although the output is JSON anyway.
    EXPECT_EQ(json(cli("calc notation -12345 --json"))["text"], "-12k");
    const auto hp = json(cli("calc enemy-hp 25"));
    EXPECT_EQ(hp["normal"], "792520");
    // The boss has ten times the health of the normal enemy: 792520 x 10 = 7925200.
    EXPECT_EQ(hp["boss"], "7925200");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 1515 --artifact6 10"))["silver"], "130");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 45 --vip 3 --achievement1 4"))["silver"], "72");
    // A value may follow an equals sign as well as a space. Flags such as --gnome take no value,
    // and the bad arguments above include one with =1.
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp=45 --gnome --money-bonus --artifact12 1"))["silver"],
              "12000");
    EXPECT_EQ(json(cli("calc drop-silver --enemy-hp 10 --slot11-level 150"))["silver"], "8");
    // The two formulas differ in their options: offline must be given the seconds, while time-skip
    // refuses them, as the bad arguments above show. Only the shape of the result is checked here.
    for (const char* args : {"calc offline --level 3 --mob 1 --dps 100 --seconds 600",
                             "calc time-skip --level 3 --mob 1 --dps 100"}) {
        const auto out = json(cli(args));
        EXPECT_TRUE(out.is_object() && out.contains("kills") && out.contains("silver"))
            << args << ": " << out;
    }
}

TEST(Cli, DemoAndFight) {
    const auto demo = json(cli("demo --seconds 2 --json"));
    // Two seconds at 60 frames each make 120.
    EXPECT_EQ(demo["frames"], 120);
    EXPECT_EQ(demo["beats"], 3);  // scheduled when it starts, in the first frame
    const auto fight = json(cli("fight --seconds 30 --taps 5 --json"));
    ASSERT_TRUE(fight.is_object()) << fight;
    // Thirty seconds at five taps each make 150.
    EXPECT_EQ(fight["taps"], 150);
    EXPECT_GE(fight["fight"]["lvl"].get<int>(), 1);
    EXPECT_TRUE(fight.contains("DPS"));
}

TEST(Cli, RunStopsAtABadLineWithItsNumber) {
    TempFolder f;
    const std::string scenario = f.path + "/s.jsonl";
    // The first two lines are valid and the third has a word where seconds belong, so the number
    // in the message also shows that lines are counted from 1.
    std::ofstream(scenario) << "{\"wait\": 1}\n{\"tap\": 3}\n{\"wait\": \"long\"}\n";
    const Result r = cli("--profile " + f.path + " run " + scenario);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("line 3: wait needs seconds from 0"), std::string::npos) << r.out;
    // Opening the file again empties it, and the temporary stream is closed at the end of the
    // statement, before the program reads it.
    std::ofstream(scenario)
        << "{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"77\"}}}\n{\"state\": true}\n";
    const Result ok = cli("--profile " + f.path + " --scene main run " + scenario);
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    // The whole output is parsed as one object, so the state line must be the only thing the run
    // prints.
    EXPECT_EQ(json(ok)["purse"]["gold"], "77");
    // The run quit like a player: the next start reads the gold back from the profile.
    const Result state = cli("--profile " + f.path + " --scene main --json state");
    EXPECT_EQ(json(state)["purse"]["gold"], "77") << state.out;
}

// scripts/play on a machine without a display, with cmake and the package check stood in for
// by scripts that only record what they were asked: it builds nothing but the driver, and every
// command it prints runs as printed from the repository root.
TEST(Cli, PlayWithoutADisplayBuildsOnlyTheDriverAndNamesCommandsThatWork) {
    TempFolder f;
    const std::string log = f.path + "/cmake.log";
    // Writes an executable shell script into the temporary folder, which stands first in PATH
    // below and so hides the real program of that name.
    const auto stub = [&](const std::string& name, const std::string& body) {
        const std::string path = f.path + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    };
    // Each call appends its arguments as one line, which lets the log be checked call by call.
    stub("cmake", "echo \"$*\" >> \"" + log + "\"");
    stub("dpkg-query", "echo 'install ok installed'");
    const Result play = shell("env -u DISPLAY -u WAYLAND_DISPLAY PATH=" + f.path + ":\"$PATH\" bash " +
                              TENFOLD_SOURCE_DIR "/scripts/play");
    ASSERT_EQ(play.exitCode, 0) << play.out;

    std::ifstream in(log);
    std::stringstream calls;
    calls << in.rdbuf();
    int builds = 0;
    for (const std::string& call : lines(calls.str()))
        if (call.find("--build") != std::string::npos) {
            ++builds;
            EXPECT_NE(call.find("--target tenfold-cli"), std::string::npos) << call;
        }
    // Without this, a script that never built anything would pass the loop above unchecked.
    EXPECT_GE(builds, 1) << calls.str();

    const std::string release = "build/release/";
    std::vector<std::string> commands;
    // A command is a line whose first text after the indent is the release folder; the indent
    // itself is cut off.
    for (const std::string& line : lines(play.out))
        if (const auto at = line.find_first_not_of(' ');
            at != std::string::npos && line.compare(at, release.size(), release) == 0)
            commands.push_back(line.substr(at));
    ASSERT_FALSE(commands.empty()) << play.out;
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const std::string& c) {
        return c.find("examples/scenarios/") != std::string::npos;
    })) << play.out;
    for (const std::string& command : commands) {
        const Result r = shell("cd " TENFOLD_SOURCE_DIR " && " TENFOLD_BINARY_DIR "/" +
                               command.substr(release.size()) + " >/dev/null");
        EXPECT_EQ(r.exitCode, 0) << command << ": " << r.out;
    }
}

}  // namespace
}  // namespace tenfold::testing
