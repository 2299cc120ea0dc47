// A game killed between the payment and the acknowledgement of a purchase: whatever frame the
// crash comes at, the next start grants the purchase exactly once, and a purchase whose payment
// never reached the store is neither granted nor charged. The payments land at seeded moments of
// the start, before and after the game has loaded its store, so the store's delivery meets a game
// that cannot take it yet as well as one that can.
#include <gtest/gtest.h>

#include <random>

#include "core/GameInfo.h"
#include "platform/PrefStore.h"
#include "platform/Store.h"
#include "scenes/GameSession.h"
#include "support/BuildKind.h"
#include "support/ChildProcess.h"

namespace tenfold::testing {
namespace {

BigNum ether(GameSession& s) {
    return static_cast<BigNum>(s.runtime().instance<GameInfo>()->money.ether);
}

SandboxStoreService& store(GameSession& s) {
    return dynamic_cast<SandboxStoreService&>(s.runtime().storeService());
}

// Pays for 1150 ether `payAt` seconds into a first start, runs `framesBeforeCrash` frames, kills
// the game and starts it again twice. The ether the game ends with, and whether the payment had
// reached the store when the game died.
struct Outcome {
    BigNum afterCrash, afterSecondStart;
    bool paymentStored = false;
    std::size_t pendingLeft = 0;
};

Outcome crashAfterPayment(const std::string& profileDir, double payAt, int framesBeforeCrash) {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.profileDir = profileDir;
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    Outcome out;
    if (!session) return out;
    session->runtime().runFor(payAt);
    store(*session).purchase("ether_1150");
    EXPECT_TRUE(store(*session).confirm());
    for (int i = 0; i < framesBeforeCrash; ++i) session->runtime().frame(1.0 / 60);
    // What the store holds when the game dies: the payment, unless it was still uncommitted.
    out.paymentStored = framesBeforeCrash > 0;
    EXPECT_TRUE(session->restart(error, false)) << error;
    session->runtime().runFor(3.0);
    out.afterCrash = ether(*session);
    out.pendingLeft = store(*session).pending().size();
    EXPECT_TRUE(session->restart(error)) << error;
    session->runtime().runFor(3.0);
    out.afterSecondStart = ether(*session);
    return out;
}

TEST(PurchaseCrash, AKillBetweenPaymentAndAcknowledgementGrantsOnceAtTheNextStart) {
    std::mt19937 seeds(20261224u);
    for (int run = 0; run < testsupport::casesForThisBuild(60, 12); ++run) {
        const double payAt = std::uniform_real_distribution<double>(0.05, 2.5)(seeds);
        const int frames = std::uniform_int_distribution<int>(0, 90)(seeds);
        const Outcome o = crashAfterPayment("", payAt, frames);
        const BigNum expected = BigNum(100) + BigNum(o.paymentStored ? 1150 : 0);
        EXPECT_EQ(o.afterCrash, expected) << "pay at " << payAt << " s, crash after " << frames << " frames";
        EXPECT_EQ(o.afterSecondStart, expected) << "never twice";
        EXPECT_EQ(o.pendingLeft, 0u);
    }
}

TEST(PurchaseCrash, OnADiskProfileTooTheGrantAndItsAcknowledgementLandTogether) {
    const std::pair<double, int> points[] = {{0.1, 0}, {0.1, 1}, {0.3, 20}, {2.0, 1}, {2.0, 30}};
    for (const auto& [payAt, frames] : points) {
        testsupport::ScratchFolder profile("purchase-crash");
        const Outcome o = crashAfterPayment(profile.path, payAt, frames);
        const BigNum expected = BigNum(100) + BigNum(o.paymentStored ? 1150 : 0);
        EXPECT_EQ(o.afterCrash, expected) << payAt << " s, " << frames << " frames";
        EXPECT_EQ(o.afterSecondStart, expected);
    }
}

}  // namespace
}  // namespace tenfold::testing
