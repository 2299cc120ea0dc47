#include "persistence/EnemyHpLadder.h"

#include <cmath>

namespace tenfold {
namespace {

// A double of the fraction is within 2^-49 of it after a sync and loses a factor of 1.6 a step:
// 2^-32 after 24 steps. A carry boundary nearer than this is decided exactly.
constexpr double kDoubt = 1e-6;

double ratio(mpz_srcptr a, mpz_srcptr b) {
    long aExp = 0, bExp = 0;
    const double aLead = mpz_get_d_2exp(&aExp, a), bLead = mpz_get_d_2exp(&bExp, b);
    return std::ldexp(aLead / bLead, static_cast<int>(aExp - bExp));
}

}  // namespace

EnemyHpLadder::EnemyHpLadder(std::int32_t level, std::uint32_t syncEvery)
    : level_(level > 1 ? level : 1), syncEvery_(syncEvery) {
    mpz_ui_pow_ui(fivePower_.get_mpz_t(), 5, n());
    mpz_class eightPower;
    mpz_setbit(eightPower.get_mpz_t(), 3 * n());
    mpz_tdiv_qr(quotient_.get_mpz_t(), remainder_.get_mpz_t(), eightPower.get_mpz_t(),
                fivePower_.get_mpz_t());
    fraction_ = ratio(remainder_.get_mpz_t(), fivePower_.get_mpz_t());
}

void EnemyHpLadder::next() {
    // 8^(n+1) = 8q 5^n + 8r. With 8q = 5a + b (b < 5) that is a 5^(n+1) + (b 5^n + 8r), and
    // 0 <= b 5^n + 8r < 12 5^n < 3 5^(n+1): the quotient is a + k, k = floor((b + 8 r / 5^n) / 5),
    // and the remainder 8r + (b - 5k) 5^n.
    mpz_ptr q = quotient_.get_mpz_t();
    const unsigned long b = (8 * mpz_fdiv_ui(q, 5)) % 5;
    const double x = (static_cast<double>(b) + 8 * fraction_) / 5;
    const double k = std::floor(x);
    if (sinceSync_ >= syncEvery_ || x - k < kDoubt || k + 1 - x < kDoubt) {
        exactStep(b);
        return;
    }
    mpz_mul_2exp(q, q, 3);
    mpz_sub_ui(q, q, b);
    mpz_divexact_ui(q, q, 5);  // exact, cheaper than a division with remainder
    mpz_add_ui(q, q, static_cast<unsigned long>(k));
    const long step = static_cast<long>(b) - 5 * static_cast<long>(k);
    mpz_ptr carry = carry_.get_mpz_t();
    mpz_mul_2exp(carry, carry, 3);
    if (step >= 0)
        mpz_addmul_ui(carry, fiveSince_.get_mpz_t(), static_cast<unsigned long>(step));
    else
        mpz_submul_ui(carry, fiveSince_.get_mpz_t(), static_cast<unsigned long>(-step));
    mpz_mul_ui(fiveSince_.get_mpz_t(), fiveSince_.get_mpz_t(), 5);
    fraction_ = x - k;
    ++sinceSync_;
    ++level_;
}

void EnemyHpLadder::sync() {
    if (sinceSync_ == 0) return;
    mpz_ptr r = remainder_.get_mpz_t();
    mpz_mul_2exp(r, r, 3 * static_cast<unsigned long>(sinceSync_));
    mpz_addmul(r, fivePower_.get_mpz_t(), carry_.get_mpz_t());
    mpz_mul(fivePower_.get_mpz_t(), fivePower_.get_mpz_t(), fiveSince_.get_mpz_t());
    carry_ = 0;
    fiveSince_ = 1;
    sinceSync_ = 0;
}

void EnemyHpLadder::exactStep(unsigned long b) {
    sync();
    mpz_ptr q = quotient_.get_mpz_t();
    mpz_ptr r = remainder_.get_mpz_t();
    mpz_ptr d = fivePower_.get_mpz_t();
    mpz_mul_2exp(q, q, 3);
    mpz_sub_ui(q, q, b);
    mpz_divexact_ui(q, q, 5);
    mpz_mul_2exp(r, r, 3);
    mpz_addmul_ui(r, d, b);
    mpz_mul_ui(d, d, 5);
    while (mpz_cmp(r, d) >= 0) {
        mpz_sub(r, r, d);
        mpz_add_ui(q, q, 1);
    }
    fraction_ = ratio(r, d);
    ++level_;
}

void EnemyHpLadder::fivePowerNow(mpz_ptr out) const {
    mpz_mul(out, fivePower_.get_mpz_t(), fiveSince_.get_mpz_t());
}

void EnemyHpLadder::walkEnemyHp(mpz_ptr out) const {
    mpz_add_ui(out, quotient_.get_mpz_t(), 10 * n());
}

void EnemyHpLadder::enemyBase(mpz_ptr out) const {
    mpz_add_ui(out, quotient_.get_mpz_t(), n());
}

BigNum EnemyHpLadder::walkEnemyHp() const {
    mpz_class hp;
    walkEnemyHp(hp.get_mpz_t());
    return BigNum(std::move(hp));
}

BigNum EnemyHpLadder::enemyBase() const {
    mpz_class base;
    enemyBase(base.get_mpz_t());
    return BigNum(std::move(base));
}

BigNum EnemyHpLadder::hpPow() const {
    mpz_class p;
    fivePowerNow(p.get_mpz_t());
    mpz_mul_2exp(p.get_mpz_t(), p.get_mpz_t(), 5 * n());
    return BigNum(std::move(p));
}

BigNum EnemyHpLadder::hpFraction() const {
    mpz_class f;
    fivePowerNow(f.get_mpz_t());
    mpz_mul(f.get_mpz_t(), f.get_mpz_t(), f.get_mpz_t());
    mpz_mul_2exp(f.get_mpz_t(), f.get_mpz_t(), 2 * n());
    return BigNum(std::move(f));
}

}  // namespace tenfold
