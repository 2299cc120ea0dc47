/*
 * Checks SafePrefs, which keeps each value as two entries in a plain store. The main entry holds
 * the value XORed with the salt, and the companion holds a hash of the plain value. Reading undoes
 * the XOR, hashes the result and compares it with the companion; on a mismatch the caller's
 * default comes back. The tests write through SafePrefs, then look at or change the store directly
 * and read again. Hashes and key names are pinned to fixed texts, because a change in either would
 * make values already saved unreadable.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/SafePrefs.h"

namespace tenfold {
namespace {

// SHA-256 gives 32 bytes, hence 64 hex digits. Lower case is refused because store keys are
// compared as exact text.
bool isUpperHexKey(const std::string& key) {
    if (key.size() != 64) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

class SafePrefsTest : public ::testing::Test {
public:
    std::string mainKey(std::string_view key) const { return SafePrefs::StringHash(key); }
    // The underscore is added before hashing, so the companion of "gold" is stored under the hash
    // of "_gold".
    std::string companionKey(std::string_view key) const {
        return SafePrefs::StringHash(std::string("_").append(key));
    }

    // Must be declared before prefs, which is built on it. Both work on the same entries, so a
    // test can change the store behind the back of prefs.
    MemoryPrefStore store;
    SafePrefs prefs{store};
};

TEST(SafePrefsHash, StringHashIsUpperCaseSha256OfTheUtf8Bytes) {
    EXPECT_EQ(SafePrefs::StringHash(""), "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(SafePrefs::StringHash("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // Non-ASCII letters check the encoding: these six take two bytes each, so twelve bytes are
    // hashed.
    EXPECT_EQ(SafePrefs::StringHash("золото"),
              "D833B179800C1E1286449D6BB713D0D649BFA9ECEC2B29A2654AE9E4DCF69943");
}

// Expected values worked out by hand from the three steps with the default multiplier.
TEST(SafePrefsHash, IntHashInBothForms) {
    MemoryPrefStore store;
    const SafePrefs prefs(store);
    struct Case {
        std::int32_t x;
        std::int32_t wrapped;
        const char* unbounded;
    };
    // The 32-bit form wraps on overflow while the BigNum form grows without limit, so the two give
    // different hashes for one input. The largest and smallest int share a row value because
    // ~2147483647 is -2147483648. 12345 and -12345 differ, since ~12345 is -12346.
    const Case cases[] = {
        {0, 0, "0"},
        {1, 824515495, "5364745905576871"},
        {-1, 0, "0"},  // x and ~x share a hash: the first shift step folds the sign away
        {12345, 1483497308, "66226787480122712179"},
        {-12345, 314442289, "66222599521614717986"},
        {std::numeric_limits<std::int32_t>::max(), 367071607, "11520514559312192792984544"},
        {std::numeric_limits<std::int32_t>::min(), 367071607, "11520514559312192792984544"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prefs.IntHash(c.x), c.wrapped) << c.x;
        EXPECT_EQ(prefs.IntHash(BigNum(c.x)).toString(), c.unbounded) << c.x;
    }
    EXPECT_EQ(prefs.IntHash(pow(BigNum(10), 30)).toString(),
              "5364696350147374261018536913463691153786793472");
    EXPECT_EQ(prefs.IntHash(-pow(BigNum(10), 30)).toString(),
              "5364696350147374261001575737253313263668707742");
}

// Shared settings are made at their start value before content is read; that value must be the
// game's own pair, never zeros (a zero multiplier would make every companion hash 0).
TEST(GuardSettings, DefaultMadeSettingsAreTheGamesOwnPair) {
    const GuardSettings made{};
    EXPECT_EQ(made.salt, GuardSettings::kDefault.salt);
    EXPECT_EQ(made.multiplier, GuardSettings::kDefault.multiplier);
    EXPECT_NE(made.salt, 0);
    // Multiplying by an odd number modulo 2^32 can be undone, so that step maps no two ints to the
    // same result.
    EXPECT_EQ(made.multiplier % 2, 1);
}

TEST_F(SafePrefsTest, SetBigIntWritesTwoTextEntriesUnderHashedKeys) {
    prefs.SetBigInt("gold", 12345);
    // Exactly two entries, neither under the readable name, and both texts because a BigNum may
    // not fit a stored int.
    ASSERT_EQ(store.size(), 2u);
    for (const auto& [key, value] : store.entries()) {
        EXPECT_TRUE(isUpperHexKey(key)) << key;
        EXPECT_TRUE(std::holds_alternative<std::string>(value)) << key;
    }
    EXPECT_EQ(mainKey("gold"), "24D7F03D8DC3C3666969E6FA5BB1FAC4736D3F1353C28307ED51B320F9DC42D3");
    EXPECT_EQ(companionKey("gold"), "FE34275CFAFF1999F99A8CDCC00BE688E37182C9E81F24A67E168024F6278185");
    EXPECT_EQ(store.getString(mainKey("gold")), (BigNum(12345) ^ GuardSettings::kDefault.salt).toString());
    // This is the hash of the plain 12345, as in the table above, not of the XORed text in the
    // main entry.
    EXPECT_EQ(store.getString(companionKey("gold")), "66226787480122712179");
    EXPECT_EQ(prefs.GetBigInt("gold", 0), 12345);
    EXPECT_TRUE(prefs.HasKey("gold"));
}

TEST_F(SafePrefsTest, BigIntRoundTrips) {
    // 0 and -1 have the same hash, so only the main entry tells them apart. 7^400 is far beyond
    // any built-in integer. None of the values equals the default 100 used below, so a failed
    // check cannot pass for a good read.
    const BigNum values[] = {
        0, -1, 10, *BigNum::parse("-98765432109876543210"), pow(BigNum(7), 400), -pow(BigNum(2), 31)};
    for (const BigNum& v : values) {
        prefs.SetBigInt("ether", v);
        EXPECT_EQ(prefs.GetBigInt("ether", 100), v);
    }
    EXPECT_EQ(prefs.GetBigInt("never written", 100), 100);
    EXPECT_EQ(prefs.GetBigInt("never written"), 0);
}

TEST_F(SafePrefsTest, IntAndFloatRoundTrip) {
    for (std::int32_t v :
         {0, -1, 600, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        prefs.SetInt("lvl", v);
        EXPECT_EQ(prefs.GetInt("lvl", 7), v);
    }
    // Five writes to one key leave a single pair: each write replaces both entries.
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.getInt(mainKey("lvl")),
              std::numeric_limits<std::int32_t>::max() ^ GuardSettings::kDefault.salt);
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);

    for (float f : {1.5f, -0.0f, 3.4e38f, std::numeric_limits<float>::infinity()}) {
        prefs.SetFloat("volume", f);
        // Bits are compared because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("volume", 9.0f)),
                  std::bit_cast<std::uint32_t>(f));
    }
    // NaN is unequal even to itself, so it is tested by kind and its exact bits are left open.
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(prefs.GetFloat("volume", 9.0f)));
    EXPECT_EQ(prefs.GetFloat("missing float", 0.25f), 0.25f);
}

TEST_F(SafePrefsTest, DeleteKeyRemovesBothEntries) {
    prefs.SetBigInt("gold", 5);
    prefs.SetBigInt("ore", 6);
    prefs.DeleteKey("gold");
    EXPECT_FALSE(prefs.HasKey("gold"));
    // The companion is looked up in the store directly, because HasKey does not report one left
    // behind.
    EXPECT_FALSE(store.hasKey(companionKey("gold")));
    EXPECT_EQ(prefs.GetBigInt("gold", 3), 3);
    EXPECT_EQ(prefs.GetBigInt("ore", 3), 6);
}

// Every way a stored pair can be damaged reads as the caller's default, never as a wrong value.
TEST_F(SafePrefsTest, DamagedBigIntPairReadsAsTheDefault) {
    // HasKey depends on the main entry alone: it stays true for a damaged pair and turns false
    // only when the main entry is deleted. A true result therefore does not promise that the value
    // can be read.
    struct Damage {
        const char* what;
        std::function<void(SafePrefsTest&)> apply;
        bool stillHasKey;
    };
    const auto editMain = [](SafePrefsTest& t, std::string text) {
        t.store.setString(t.mainKey("gold"), text);
    };
    const Damage damages[] = {
        {"one digit of the main entry changed",
         [&](SafePrefsTest& t) {
             std::string text = t.store.getString(t.mainKey("gold"));
             // Moves the last digit by one and turns 9 into 8, so the text stays a decimal number
             // and always differs. The read must then fail on the hash, not on parsing.
             text.back() = text.back() == '9' ? '8' : static_cast<char>(text.back() + 1);
             editMain(t, text);
         },
         true},
        {"the plain amount written over the main entry", [&](SafePrefsTest& t) { editMain(t, "999999"); },
         true},
        {"companion deleted", [](SafePrefsTest& t) { t.store.deleteKey(t.companionKey("gold")); }, true},
        {"main deleted", [](SafePrefsTest& t) { t.store.deleteKey(t.mainKey("gold")); }, false},
        {"companion edited",
         [](SafePrefsTest& t) { t.store.setString(t.companionKey("gold"), "66226787480122712178"); }, true},
        {"main not a number", [&](SafePrefsTest& t) { editMain(t, "12a45"); }, true},
        {"main empty", [&](SafePrefsTest& t) { editMain(t, ""); }, true},
        {"main with a plus sign",
         [&](SafePrefsTest& t) {
             // The number is the same, but only the form that is written is accepted, so a leading
             // plus is refused.
             editMain(t, std::string("+").append(t.store.getString(t.mainKey("gold"))));
         },
         true},
        {"companion not a number",
         [](SafePrefsTest& t) { t.store.setString(t.companionKey("gold"), "hash"); }, true},
        {"main stored as an int", [](SafePrefsTest& t) { t.store.setInt(t.mainKey("gold"), 12345); }, true},
        {"companion stored as an int", [](SafePrefsTest& t) { t.store.setInt(t.companionKey("gold"), 0); },
         true},
        {"pair copied from another key",
         [](SafePrefsTest& t) {
             t.prefs.SetBigInt("ore", 777);
             // Only the main text moves. It turns back into 777, while the companion of "gold"
             // still holds the hash of 12345.
             t.store.setString(t.mainKey("gold"), t.store.getString(t.mainKey("ore")));
         },
         true},
        {"pair written with other guard settings",
         [](SafePrefsTest& t) {
             // Both entries are replaced and agree under the other settings, but prefs undoes the
             // XOR with its own salt and hashes with its own multiplier.
             SafePrefs(t.store, GuardSettings{12345, 0x01000193}).SetBigInt("gold", 999);
         },
         true},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Clears the previous case, including the extra "ore" pair, so each damage starts from one
        // intact pair.
        store.deleteAll();
        prefs.SetBigInt("gold", 12345);
        damage.apply(*this);
        EXPECT_EQ(prefs.GetBigInt("gold", 10), 10);
        EXPECT_EQ(prefs.HasKey("gold"), damage.stillHasKey);
    }
}

TEST_F(SafePrefsTest, DamagedIntPairReadsAsTheDefault) {
    struct Damage {
        const char* what;
        std::function<void(SafePrefsTest&)> apply;
    };
    // An entry of the wrong type is refused even when its text spells the right number, as with
    // "1234" here. Deleting the companion is caught because the hash of 1234 is not 0.
    const Damage damages[] = {
        {"main entry changed by one",
         [](SafePrefsTest& t) { t.store.setInt(t.mainKey("lvl"), t.store.getInt(t.mainKey("lvl")) + 1); }},
        {"plain value written over the main entry",
         [](SafePrefsTest& t) { t.store.setInt(t.mainKey("lvl"), 1234); }},
        {"companion deleted", [](SafePrefsTest& t) { t.store.deleteKey(t.companionKey("lvl")); }},
        {"main stored as text", [](SafePrefsTest& t) { t.store.setString(t.mainKey("lvl"), "1234"); }},
        {"companion stored as text", [](SafePrefsTest& t) { t.store.setString(t.companionKey("lvl"), "0"); }},
        {"main stored as a float", [](SafePrefsTest& t) { t.store.setFloat(t.mainKey("lvl"), 1.0f); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        store.deleteAll();
        prefs.SetInt("lvl", 1234);
        damage.apply(*this);
        EXPECT_EQ(prefs.GetInt("lvl", -3), -3);
        // GetFloat on the same damaged pair must give its default too, and not bits taken from an
        // int that failed the check.
        EXPECT_EQ(prefs.GetFloat("lvl", 0.5f), 0.5f);
    }
}

// A missing int companion reads as hash 0, which is the hash of 0 (and of -1): such a value
// still verifies, any other does not.
TEST_F(SafePrefsTest, MissingIntCompanionVerifiesOnlyTheValuesHashingToZero) {
    prefs.SetInt("flag", 0);
    store.deleteKey(companionKey("flag"));
    EXPECT_EQ(prefs.GetInt("flag", 9), 0);
    // Writing again restores the companion deleted above, so the second half starts from a
    // complete pair.
    prefs.SetInt("flag", 5);
    store.deleteKey(companionKey("flag"));
    EXPECT_EQ(prefs.GetInt("flag", 9), 9);
}

}  // namespace
}  // namespace tenfold
