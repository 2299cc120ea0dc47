// `tenfold-cli calc vip` and `calc exchange`: the VIP ladder and one exchange from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

using tenfold::testsupport::runCli;

// Arguments go as a list rather than one command line, so that the empty amount tried below stays
// an argument of its own.
std::vector<std::string> words(std::vector<std::string> tail) {
    std::vector<std::string> w = {"calc"};
    w.insert(w.end(), tail.begin(), tail.end());
    return w;
}

TEST(CalcVip, TheLevelOfTheConvertedEtherAndItsSliderTarget) {
    struct Case {
        const char* converted;
        const char* out;
    };
    // 1499 is one short of the 1500 that level 4 shows as its target.
    const Case cases[] = {{"0", "{\"level\":0,\"need\":\"100\"}\n"},
                          {"1499", "{\"level\":4,\"need\":\"1500\"}\n"},
                          {"10000", "{\"level\":10,\"need\":\"4000\"}\n"}};
    for (const Case& c : cases) {
        const auto r = runCli(words({"vip", "--ether-converted", c.converted}));
        EXPECT_EQ(r.exitCode, 0) << c.converted << r.err;
        EXPECT_EQ(r.out, c.out) << c.converted;
    }
    EXPECT_EQ(runCli(words({"vip", "--ether-converted", "-1"})).exitCode, 2);
}

TEST(CalcVip, AnExchangeAsThePanelMakesItAndARefusedOneChangesNothing) {
    // Every exchange starts from the same purse, so a refused one must print exactly these numbers
    // back.
    auto exchange = [](const std::string& amount, const std::string& vip = "8") {
        return runCli(words({"exchange", "--ether", "5000", "--gold", "3", "--converted", "6500", "--vip",
                             vip, "--amount", amount}));
    };
    const auto good = exchange("1000");
    EXPECT_EQ(good.exitCode, 0) << good.err;
    // Gold and converted both grow by the 1000 exchanged, to 1003 and 7500. Ether falls by only
    // 900, from 5000 to 4100, in the exchange that also raises the VIP level from 8 to 9.
    EXPECT_EQ(good.out,
              "{\"ether\":\"4100\",\"gold\":\"1003\",\"converted\":\"7500\",\"vip\":9,\"exchanged\":true}\n");
    // 6000 is a proper number but more than the 5000 ether held. A refused amount is still an
    // answer, hence exit code 0.
    for (const char* bad : {"-100", "", "1.5", "ten", "6000"}) {
        const auto r = exchange(bad);
        EXPECT_EQ(r.exitCode, 0) << bad << r.err;
        EXPECT_EQ(
            r.out,
            "{\"ether\":\"5000\",\"gold\":\"3\",\"converted\":\"6500\",\"vip\":8,\"exchanged\":false}\n")
            << bad;
    }
    // A VIP level of 11 is a bad argument rather than a refused exchange, so it exits 2 even
    // though the amount is fine.
    EXPECT_EQ(exchange("10", "11").exitCode, 2);
}

}  // namespace
