// The language of tenfold-cli's game: the system's from LC_ALL, LC_MESSAGES or LANG, the
// settings' stored choice over it, and --lang over both for one run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tenfold::testing {
namespace {

// The "language" of `state` run with these environment settings and arguments.
int languageOf(const std::string& environment, const std::string& args) {
    // The three variables are unset first, so the language of the machine running the tests cannot
    // leak in. Errors are merged into the output to show up in the failure message.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANG " + environment +
                                " " TENFOLD_BINARY_DIR "/tools/tenfold-cli " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -99;
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    // With exceptions off, bad JSON yields a discarded value that is no object. The result is then
    // -99, which no test expects, so the caller's check fails as well.
    const auto state = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(state.is_object() && state.contains("language")) << command << ": " << out;
    return state.is_object() ? state.value("language", -99) : -99;
}

TEST(CliLanguage, TheSystemsLanguageTheStoredChoiceAndTheRunsLanguage) {
    // 0 is what English and the C locale give, 1 what Russian and Ukrainian give. The mixed cases
    // fix the order: LC_MESSAGES beats LANG, and LC_ALL beats LANG even when it is just "C".
    EXPECT_EQ(languageOf("", "state"), 0);
    EXPECT_EQ(languageOf("LANG=ru_RU.UTF-8", "state"), 1);
    EXPECT_EQ(languageOf("LANG=en_US.UTF-8 LC_MESSAGES=uk_UA.UTF-8", "state"), 1);
    EXPECT_EQ(languageOf("LANG=ru_RU.UTF-8 LC_ALL=C", "state"), 0);
    EXPECT_EQ(languageOf("LANG=ru_RU.UTF-8 LC_ALL=", "state"), 1) << "an empty variable is skipped";
    EXPECT_EQ(languageOf("LANG=ru_RU.UTF-8", "--lang en state"), 0);
    EXPECT_EQ(languageOf("", "--lang ru state"), 1);

    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/tenfold-cli-lang-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    const std::string profile = name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the driver reads it.
    std::ofstream(profile + "/choose.jsonl") << "{\"wait\": 1}\n{\"press\": \"Canvas/Tabs/Settings\"}\n"
                                                "{\"press\": \"Canvas/Panels/Settings/Language/Russian\"}\n"
                                                "{\"state\": true}\n";
    EXPECT_EQ(languageOf("LANG=en_US.UTF-8",
                         "--profile " + profile + " --scene main run " + profile + "/choose.jsonl"),
              1);
    EXPECT_EQ(languageOf("LANG=en_US.UTF-8", "--profile " + profile + " state"), 1) << "the choice is kept";
    // The stored choice is Russian by now, so 0 can only come from --lang.
    EXPECT_EQ(languageOf("LANG=en_US.UTF-8", "--profile " + profile + " --lang en state"), 0);
    EXPECT_EQ(languageOf("LANG=en_US.UTF-8", "--profile " + profile + " state"), 1)
        << "--lang stored nothing";
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace tenfold::testing
