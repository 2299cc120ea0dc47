// The enemy HP of the walks from one level to the next in a few passes over the numbers: the
// truncated power 1.6^n (n = level - 1) is kept as 8^n = q 5^n + r, its quotient and remainder, so
// a step multiplies by small numbers instead of taking a power and a division of numbers the size
// of the level (160^n / 10^(2n) is 8^n / 5^n).
//
// A step needs only q exactly and the fraction r / 5^n to decide the carry into q: the fraction is
// followed in a double, and r and 5^n (three times the size of q) are brought up to date exactly
// every `syncEvery` steps, or at once whenever the double comes near enough to a carry's boundary
// to be in doubt.
#pragma once

#include <gmpxx.h>

#include <cstdint>

#include "core/BigNum.h"

namespace tenfold {

class EnemyHpLadder {
public:
    // A level below 1 counts as 1. syncEvery 0 makes every step exact (the tests compare both).
    explicit EnemyHpLadder(std::int32_t level, std::uint32_t syncEvery = 24);

    // One level up.
    void next();

    std::int32_t level() const { return level_; }
    // The walks' normal enemy: 1.6^(L-1) truncated + 10 (L-1).
    BigNum walkEnemyHp() const;
    void walkEnemyHp(mpz_ptr out) const;
    // The live fight's enemy base: 1.6^(L-1) truncated + L - 1 (Attack::EnemyBase).
    BigNum enemyBase() const;
    void enemyBase(mpz_ptr out) const;
    // The walks' model of the level: hpPow = 160^(L-1) and hpFraction = 10^(2(L-1)), from 5^n
    // (160^n = 5^n 2^(5n), 10^(2n) = (5^n)^2 2^(2n)).
    BigNum hpPow() const;
    BigNum hpFraction() const;

private:
    std::uint64_t n() const { return static_cast<std::uint64_t>(level_ - 1); }
    // r and 5^n as they stand now.
    void sync();
    void exactStep(unsigned long b);
    void fivePowerNow(mpz_ptr out) const;

    std::int32_t level_;
    std::uint32_t syncEvery_;
    mpz_class quotient_;  // floor(8^n / 5^n), always exact
    // Exact at the last sync s: r_s and 5^s. j steps on, r = 8^j r_s + 5^s carry and
    // 5^n = 5^j 5^s, with carry' = 8 carry + (b - 5k) 5^j at each step.
    mpz_class remainder_;
    mpz_class fivePower_;
    mpz_class carry_;
    mpz_class fiveSince_ = 1;  // 5^j
    std::uint32_t sinceSync_ = 0;
    double fraction_ = 0;  // r / 5^n
};

}  // namespace tenfold
