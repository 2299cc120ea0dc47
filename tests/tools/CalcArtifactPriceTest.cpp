// `tenfold-cli calc artifact-price` as a user runs it.
#include <gtest/gtest.h>

#include <string>

#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

testsupport::ChildResult calcArtifact(const std::string& args) {
    return testsupport::runCliLine("calc artifact-price " + args);
}

TEST(CalcArtifactPrice, PricesAPressAtEachStep) {
    const std::pair<const char*, const char*> cases[] = {
        {"--artifact 0 --level 1 --step 1", "2"},
        {"--artifact 8 --level 10 --step 1", "266"},
        {"--artifact 0 --level 1 --step 10", "234"},
        {"--artifact 5 --level 1 --step 100 --cap 200", "100"},
        // Three levels left below a cap of 50 at x25: the price of those three.
        {"--artifact 5 --level 48 --step 25 --cap 50", "3"},
        // A level above its cap has none left to buy.
        {"--artifact 3 --level 61 --step 10 --cap 50 --level-now 60", "0"},
        // A purchase artifact asks the one level's price at every step.
        {"--artifact 12 --level 4 --step 100", "2000"},
    };
    for (const auto& [args, price] : cases) {
        const testsupport::ChildResult r = calcArtifact(args);
        EXPECT_EQ(r.exitCode, 0) << args << ": " << r.out;
        EXPECT_EQ(r.out, std::string("{\"price\":\"") + price + "\"}\n") << args;
    }
}

TEST(CalcArtifactPrice, BadArgumentsExitTwoWithOneLine) {
    for (const char* args :
         {"--artifact 0 --level 1", "--artifact 15 --level 1 --step 1", "--artifact 0 --level 0 --step 1",
          "--artifact 0 --level 1 --step 5", "--artifact 0 --level 1 --step 1 --cap -1"}) {
        const testsupport::ChildResult r = calcArtifact(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << args << ": " << r.out;
    }
}

}  // namespace
}  // namespace tenfold::testing
