// `tenfold-cli calc hero-price`: the price formula from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

testsupport::ChildResult heroPrice(const std::string& args) {
    return testsupport::runCliLine("calc hero-price " + args);
}

TEST(CalcHeroPrice, PrintsThePriceOfTheNextPurchase) {
    struct Case {
        const char* args;
        const char* price;
    };
    // Prices are compared as strings because they outgrow the built-in integers: the last one has
    // 38 digits, while a 64-bit integer holds at most 20. With artifact0 at 5, a price of 1000
    // drops by 5% to 950.
    const Case cases[] = {
        {"--start-price 100 --level 1 --step 10", "1827"},
        {"--start-price 100 --level 9 --step 1", "684"},
        {"--start-price 100 --level 0 --step 10", "1278"},
        {"--start-price 1000 --level 0 --step 1 --artifact0 5", "950"},
        {"--start-price 50 --level 0 --step 1 --artifact0 1", "1"},
        {"--start-price 100 --level 600 --step 100", "0"},
        // The cap cuts a x100 step: 1195 to 1200 is five levels, four terms.
        {"--start-price 100 --level 1195 --step 100 --cap 1200", "57675547850229798435549627282783124843"},
    };
    for (const Case& c : cases) {
        const testsupport::ChildResult r = heroPrice(c.args);
        // ASSERT leaves the test at the first failed run, since parsing an error message as JSON
        // would throw and hide the message.
        ASSERT_EQ(r.exitCode, 0) << c.args << ": " << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out)["price"], c.price) << c.args;
    }
}

TEST(CalcHeroPrice, RefusesWhatIsNoPurchase) {
    // Each line breaks one thing: a step of 7, a start price that is no number, a negative level,
    // no level at all, a negative cap.
    for (const char* args : {"--start-price 100 --level 1 --step 7", "--start-price x --level 1 --step 1",
                             "--start-price 100 --level -1 --step 1", "--start-price 100 --step 1",
                             "--start-price 100 --level 1 --step 1 --cap -5"}) {
        const testsupport::ChildResult r = heroPrice(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // Counting line ends proves that the refusal is a single line, with no usage text after
        // it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    }
}

}  // namespace
}  // namespace tenfold::testing
