// `tenfold-cli calc rarity`, `calc chest` and `calc shards` from the command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

testsupport::ChildResult calcRarity(const std::string& args) {
    return testsupport::runCliLine("calc " + args);
}

TEST(CalcRarity, PrintsEachFormulaAsOneJsonObject) {
    struct Case {
        const char* args;
        const char* json;
    };
    // Several cases sit on either side of a limit: rarity 54 still costs gold and 55 costs ether
    // at the same price of 700, and draw 95 moves from slot 31 to 47 between 400 and 401. "none"
    // must give the same slot as 400.
    const Case cases[] = {
        {"rarity --rarity 0", R"({"currency":"gold","price":"25"})"},
        {"rarity --rarity 54", R"({"currency":"gold","price":"700"})"},
        {"rarity --rarity 55", R"({"currency":"ether","price":"700"})"},
        {"rarity --rarity 64", R"({"currency":"none","price":"0"})"},
        {"chest --lvl-max-have none --draw 95", R"({"slot":31})"},
        {"chest --lvl-max-have 400 --draw 95", R"({"slot":31})"},
        {"chest --lvl-max-have 401 --draw 95", R"({"slot":47})"},
        {"chest --lvl-max-have 3001 --draw 99", R"({"slot":40})"},
        {"shards --draw 99 --price-shards 30", R"({"shards":30})"},
        {"shards --draw 33 --price-shards 30", R"({"shards":2})"},
    };
    for (const Case& c : cases) {
        const testsupport::ChildResult r = calcRarity(c.args);
        // Stops before the parse, which would throw on an error message that is not JSON.
        ASSERT_EQ(r.exitCode, 0) << c.args << ": " << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(c.json)) << c.args;
    }
}

// Draw 100 is one past the 99 accepted above, and x is neither a number nor "none". Only a
// non-zero exit is asked for here, not a certain code.
TEST(CalcRarity, RefusesValuesOutOfRange) {
    for (const char* args : {"rarity --rarity -1", "chest --lvl-max-have x --draw 1",
                             "chest --lvl-max-have 5 --draw 100", "shards --draw -1 --price-shards 3"}) {
        const testsupport::ChildResult r = calcRarity(args);
        EXPECT_NE(r.exitCode, 0) << args;
    }
}

}  // namespace
}  // namespace tenfold::testing
