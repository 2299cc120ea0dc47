/*
 * Guarded numbers, 32-bit and big, must read back as the plain number they were made from, while
 * the form kept in their `value` field changes between assignments. The tests convert a plain
 * number in, read it through casts, Equals and ToString, then collect `value` in a set to count
 * the distinct stored forms.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "core/SafeValues.h"

namespace tenfold {
namespace {

TEST(SafeInt, UnmasksToThePlainNumber) {
    for (std::int32_t plain :
         {0, -5, 7, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        const SafeInt guarded = plain;
        EXPECT_EQ(static_cast<std::int32_t>(guarded), plain);
        EXPECT_TRUE(guarded.Equals(plain));
        // Flipping the lowest bit gives a different number without overflow even at the limits:
        // 2147483647 becomes 2147483646, where adding 1 would overflow.
        EXPECT_FALSE(guarded.Equals(plain ^ 1));
        EXPECT_EQ(guarded.ToString(), std::to_string(plain));
    }
    const SafeInt minusFive = -5;
    EXPECT_EQ(minusFive.ToString(), "-5");
    EXPECT_EQ(SafeInt().ToString(), "0");
}

TEST(SafeInt, MaskChangesAtEveryAssignment) {
    std::set<std::int32_t> masked;
    SafeInt guarded = 1000;
    for (int i = 0; i < 20; ++i) {
        guarded = guarded + 1;  // read, compute, assign a fresh guarded value
        masked.insert(guarded.value);
    }
    EXPECT_EQ(static_cast<std::int32_t>(guarded), 1020);
    EXPECT_GT(masked.size(), 15u);  // 20 salts from two million values barely ever repeat
}

TEST(SafeBigInt, TwoFromTheSameNumberHoldDifferentMasksAndUnmaskAlike) {
    const BigNum plain = *BigNum::parse("-123456789012345678901234567890");
    std::set<std::string> masked;
    for (int i = 0; i < 10; ++i) {
        const SafeBigInt guarded = plain;
        EXPECT_EQ(static_cast<BigNum>(guarded), plain);
        EXPECT_TRUE(guarded.Equals(plain));
        EXPECT_EQ(guarded.ToString(), "-123456789012345678901234567890");
        masked.insert(guarded.value.toString());
    }
    EXPECT_GT(masked.size(), 5u);
}

TEST(SafeBigInt, SetValueRemasksAndReturnsTheValue) {
    SafeBigInt gold = BigNum(10);
    std::set<std::string> masked;
    for (int i = 0; i < 10; ++i) {
        // The plain value is read out before the write, so the steps compound: 10 times 3 ten
        // times over is 590490.
        const BigNum next = BigNum(gold) * 3;
        EXPECT_EQ(gold.SetValue(next), next);
        masked.insert(gold.value.toString());
    }
    EXPECT_EQ(BigNum(gold), 590490);
    EXPECT_GT(masked.size(), 5u);
    EXPECT_FALSE(gold.Equals(BigNum(590491)));
}

TEST(SafeBigInt, ConvertsFromBuiltInIntegersAndBytes) {
    // 250 has to arrive as an unsigned number; read as a signed byte it would be -6.
    const SafeBigInt fromByte = std::uint8_t{250};
    EXPECT_EQ(BigNum(fromByte), 250);
    const SafeBigInt fromInt = -42;
    EXPECT_EQ(fromInt.ToString(), "-42");
    const SafeBigInt empty;
    EXPECT_EQ(BigNum(empty), 0);
}

}  // namespace
}  // namespace tenfold
