/*
 * Checks which environment variable decides the system language: each case fills a map that the
 * function under test reads through a lookup function, so the machine's own settings play no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/SystemLanguage.h"

namespace tenfold {
namespace {

TEST(SystemLanguage, TheFirstOfLcAllLcMessagesAndLangThatIsSetAndNotEmpty) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        const char* language;
    } cases[] = {
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "ru_RU.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "de_DE"},
        {{{"LC_MESSAGES", ""}, {"LANG", "uk_UA.UTF-8"}}, "uk_UA.UTF-8"},
        {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "C"},
        {{{"LC_CTYPE", "ru_RU.UTF-8"}}, ""},  // only these three name the language of messages
        {{}, ""},
    };
    for (const auto& c : cases) {
        const Env& env = c.env;
        // Answers as getenv does: null for a variable not in the map, "" for one set to nothing.
        // Both must pass the choice on to the next variable.
        const auto read = [&env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(systemLanguageFromEnvironment(read), c.language);
    }
}

}  // namespace
}  // namespace tenfold
