// `calc achievement` prints the level of an achievement for a value of its statistic, on the
// authored thresholds, for values of any size; a bad index or value exits 2 with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

testsupport::ChildResult calc(const std::string& args) {
    return testsupport::runCliLine("calc achievement " + args);
}

TEST(CalcAchievement, PrintsTheLevelForAValueOfAnySize) {
    const std::string tenTo20 = "1" + std::string(20, '0');
    const struct {
        const char* index;
        std::string value;
        int level;
    } cases[] = {
        {"0", "999", 0},
        {"0", "1000", 1},
        {"0", "99999999999999999999999", 5},
        {"1", tenTo20.substr(0, 20), 1},  // 10^19
        {"1", tenTo20, 2},                // exactly 10^20
        {"2", "1" + std::string(600, '0'), 5},
        {"4", "29", 2},
        {"12", "15000", 9},
    };
    for (const auto& c : cases) {
        const testsupport::ChildResult r = calc("--index " + std::string(c.index) + " --value " + c.value);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json({{"level", c.level}}))
            << c.index << " " << c.value;
    }
}

TEST(CalcAchievement, RefusesAnIndexOutsideTheListOrAValueThatIsNotANumber) {
    for (const char* args : {"--index 14 --value 5", "--index -1 --value 5", "--index 0 --value 1e5",
                             "--index 0", "--value 5"}) {
        const testsupport::ChildResult r = calc(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    }
}

}  // namespace
}  // namespace tenfold::testing
