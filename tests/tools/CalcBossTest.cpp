// `tenfold-cli calc boss`: the daily boss's HP and the next attempt's price from the command line.
#include <gtest/gtest.h>

#include <string>

#include "support/ChildProcess.h"

namespace {

tenfold::testsupport::ChildResult calcBoss(const std::string& args) {
    return tenfold::testsupport::runCliLine("calc boss " + args);
}

TEST(CalcBoss, PrintsTheHpAndThePriceOfTheNextAttempt) {
    struct Case {
        const char* args;
        const char* out;
    };
    // Against the first case, artifact3 at 10 takes a tenth off the HP (29300 to 26370). The price
    // doubles with each kill: 25 * 2^2 = 100, and 25 * 2^27 = 3355443200, which no longer fits a
    // signed 32-bit integer.
    const Case cases[] = {
        {"--level 13", "{\"hp\":\"29300\",\"price\":\"25\"}\n"},
        {"--level 13 --artifact3 10 --kills 2", "{\"hp\":\"26370\",\"price\":\"100\"}\n"},
        {"--level 20 --artifact3 100 --kills 27", "{\"hp\":\"7574\",\"price\":\"3355443200\"}\n"},
    };
    for (const Case& c : cases) {
        const tenfold::testsupport::ChildResult r = calcBoss(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

// Level 12 is one below the 13 accepted above. The last case has a valid level, so the negative
// kill count alone must cause the refusal.
TEST(CalcBoss, RefusesALevelOutsideTheBossLevels) {
    for (const char* args : {"--level 12", "--level 1001", "--level x", "--level 13 --kills -1"}) {
        const tenfold::testsupport::ChildResult r = calcBoss(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.out.find("tenfold-cli:"), std::string::npos) << args;
    }
}

}  // namespace
