// BigNum where long has 32 bits (wasm32): 64-bit values go to GMP whole and come back whole. Run
// under node by web/tests/wasm.test.mjs; prints each failed case and exits non-zero on any.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/BigNum.h"

namespace {

int failures = 0;

// Returns after a failure instead of stopping, so one run reports every failed case.
void expect(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("failed: %s\n", what.c_str());
}

}  // namespace

int main() {
    using tenfold::BigNum;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::uint64_t kUMax = std::numeric_limits<std::uint64_t>::max();
    // With a 64-bit long these values would fit a long anyway, and the run would prove nothing
    // about splitting them.
    static_assert(sizeof(long) == 4, "this check is for a 32-bit long");

    // The ends of the range, both signs and zero. 4294967296 is 2^32, whose low 32 bits are all
    // zero, so a value cut to a long would show up as 0.
    for (const std::int64_t v : {kMin, kMin + 1, std::int64_t{-5000000000}, std::int64_t{-1}, std::int64_t{0},
                                 std::int64_t{4294967296}, std::int64_t{9000000000000000000}, kMax}) {
        const BigNum b(v);
        expect(b.toString() == std::to_string(v), "text of " + std::to_string(v) + " is " + b.toString());
        expect(b.toInt64() == v, "round trip of " + std::to_string(v));
        expect(b.fitsInt64(), std::to_string(v) + " fits in 64 bits");
        expect(b == BigNum::parse(std::to_string(v)).value(), "comparison with its parsed text");
    }
    expect(BigNum(kUMax).toString() == "18446744073709551615", "the largest unsigned 64-bit value");
    expect(BigNum(kUMax).toUint64() == kUMax, "round trip of the largest unsigned value");
    expect(BigNum(kMax) + 1 == BigNum::parse("9223372036854775808").value(), "adding past the signed range");
    expect(!(BigNum(kMax) + 1).fitsInt64(), "past the signed range does not fit");
    // Wrapping would give kMin here; the conversion must stop at the nearest end instead.
    expect((BigNum(kMax) + 1).toInt64() == kMax, "past the signed range saturates");
    expect((BigNum(kMin) - 1).toInt64() == kMin, "below the signed range saturates");
    expect((BigNum(kUMax) + 1).toUint64() == kUMax, "past the unsigned range saturates");
    // A plain cast of -1 would give the largest unsigned value.
    expect(BigNum(-1).toUint64() == 0, "negatives give an unsigned 0");
    BigNum sum(10);
    // The steps on `sum` build on each other, so their order matters. 10 - 5000000000 is
    // -4999999990; cut to 32 bits the addend would be -705032704 and the sum -705032694.
    sum += std::int64_t{-5000000000};
    expect(sum.toString() == "-4999999990", "adding a wide negative");
    sum -= std::int64_t{-5000000000};
    expect(sum == 10, "subtracting it again");
    // 3000000000 is above 2147483647, the largest 32-bit long, and 10 times it is 30000000000.
    sum *= std::int64_t{3000000000};
    expect(sum.toString() == "30000000000", "multiplying by a wide value");
    // The bounds lie one below and one above 30000000000, so a rounded or shortened comparison
    // would fail.
    expect(sum > std::int64_t{29999999999} && sum < std::int64_t{30000000001}, "comparing with wide values");
    // The odd exponent keeps the sign: the result is -27 followed by 27 zeros.
    expect(tenfold::pow(std::int64_t{-3000000000}, 3).toString() == "-27000000000000000000000000000",
           "a wide base's power");
    // 2^40 also has only zeros in its low 32 bits, this time through the unsigned constructor.
    expect(BigNum(std::uint64_t{1} << 40).toString() == "1099511627776", "an unsigned wide value");
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
