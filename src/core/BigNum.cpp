/*
 * Converts BigNum to and from doubles and decimal text, to 64-bit integers and to a logarithm,
 * giving a bound or an infinity where the value does not fit.
 */
#include "core/BigNum.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>

namespace tenfold {

BigNum BigNum::fromDouble(double d) {
    BigNum r;
    // GMP has no integer for NaN or infinity, so those skip the call and leave r at 0.
    if (std::isfinite(d)) mpz_set_d(r.p(), d);  // truncates toward zero
    return r;
}

std::optional<BigNum> BigNum::parse(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // mpz_set_str needs a terminated text and would also accept spaces, hence the check above.
    std::string terminated(text);
    BigNum r;
    // Takes the minus sign itself; after the check above it cannot fail, so its result is not
    // read.
    mpz_set_str(r.p(), terminated.c_str(), 10);
    return r;
}

std::int64_t BigNum::toInt64() const {
    if constexpr (sizeof(long) >= sizeof(std::int64_t)) {
        if (mpz_fits_slong_p(mpz())) return mpz_get_si(mpz());
    } else if (fitsInt64()) {
        // INT64_MIN has the magnitude 2^63, so the sign is applied in unsigned arithmetic, which
        // wraps to the right bits instead of overflowing.
        const std::uint64_t magnitude = wideMagnitude(mpz());
        return isNegative() ? static_cast<std::int64_t>(0ull - magnitude)
                            : static_cast<std::int64_t>(magnitude);
    }
    return isNegative() ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::uint64_t BigNum::toUint64() const {
    if (isNegative()) return 0;
    if constexpr (sizeof(long) >= sizeof(std::uint64_t)) {
        if (mpz_fits_ulong_p(mpz())) return mpz_get_ui(mpz());
    } else if (mpz_sizeinbase(mpz(), 2) <= 64) {
        return wideMagnitude(mpz());
    }
    return std::numeric_limits<std::uint64_t>::max();
}

double BigNum::toDouble() const {
    // GMP leaves the result of an exponent overflow to the system; make it a defined infinity.
    if (mpz_sizeinbase(mpz(), 2) > static_cast<std::size_t>(std::numeric_limits<double>::max_exponent))
        return isNegative() ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
    return mpz_get_d(mpz());
}

std::string BigNum::toString() const {
    std::string text(mpz_sizeinbase(mpz(), 10) + 2, '\0');  // digits (maybe one extra) and sign
    mpz_get_str(text.data(), 10, mpz());
    // The size may be one digit too many, so the text is cut at the terminator mpz_get_str wrote.
    text.resize(std::strlen(text.c_str()));
    return text;
}

double BigNum::ln() const {
    if (sign() <= 0) return -std::numeric_limits<double>::infinity();
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, mpz());  // value = mantissa * 2^exponent
    // ln(m * 2^e) is ln m + e * ln 2, so a huge value never has to fit a double: 8 is 0.5 * 2^4,
    // giving -ln 2 + 4 ln 2 = 3 ln 2.
    return std::log(mantissa) + static_cast<double>(exponent) * std::numbers::ln2;
}

std::ostream& operator<<(std::ostream& out, const BigNum& v) {
    return out << v.toString();
}

}  // namespace tenfold
