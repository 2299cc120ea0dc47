// Arbitrary-precision signed integer: every currency, HP, damage and price of the game.
//
// A value type over GMP. Division truncates toward zero and % has the sign of the dividend, so
// a == (a / b) * b + a % b. Dividing by zero does not trap: a / 0 is 0 and a % 0 is a.
// Exclusive or works on the two's-complement form of an infinitely sign-extended integer, and
// a right shift is floor division by a power of two (-1 >> 1 is -1).
// The stored form is the plain decimal text (toString / parse).
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tenfold {

// Built-in integers that mix with BigNum directly (bool excluded).
template <typename T>
concept BigNumInteger = std::integral<T> && !std::same_as<T, bool>;

// Integers that GMP takes as a long (or unsigned long) as they are; wider ones (64 bits where long
// has 32, as on wasm32) go through mpz_import instead.
template <typename T>
concept BigNumNarrow = BigNumInteger<T> && sizeof(T) <= sizeof(long);

class BigNum {
public:
    BigNum() = default;
    template <BigNumInteger T>
    BigNum(T v) {  // NOLINT: implicit on purpose, BigNum x = 5
        assign(v);
    }
    BigNum(const BigNum&) = default;
    BigNum& operator=(const BigNum&) = default;
    // Moves swap inside GMP, which reads each field as it was written; copying the whole struct
    // right after GMP wrote it stalls on store forwarding, which shows in short operation chains.
    BigNum(BigNum&& other) noexcept { mpz_swap(p(), other.p()); }
    BigNum& operator=(BigNum&& other) noexcept {
        mpz_swap(p(), other.p());
        return *this;
    }
    explicit BigNum(const mpz_class& v) : v_(v) {}
    explicit BigNum(mpz_class&& v) noexcept : v_(std::move(v)) {}

    // Truncates toward zero; NaN and infinities give 0.
    static BigNum fromDouble(double d);
    // Only an optional '-' followed by one or more decimal digits ("-0" is 0). Nothing else: no
    // '+', no spaces, no empty text.
    static std::optional<BigNum> parse(std::string_view text);

    // Saturates: values above the int64 range give INT64_MAX, below it INT64_MIN.
    std::int64_t toInt64() const;
    // Saturates the same way: negatives give 0, values above the range UINT64_MAX.
    std::uint64_t toUint64() const;
    // Truncates toward zero to a double; values beyond the double range give ±infinity.
    double toDouble() const;
    // Plain decimal text: "-" for negatives, no separators.
    std::string toString() const;
    // Natural logarithm, valid far beyond the double range. ln of 0 or of a negative value is
    // -infinity (never NaN), so e^(ln a - ln b) of a dead enemy's HP is an empty bar, not NaN.
    double ln() const;

    int sign() const { return mpz_sgn(v_.get_mpz_t()); }
    bool isZero() const { return sign() == 0; }
    bool isNegative() const { return sign() < 0; }
    bool fitsInt64() const {
        if constexpr (sizeof(long) >= sizeof(std::int64_t))
            return mpz_fits_slong_p(v_.get_mpz_t()) != 0;
        else
            return mpz_sizeinbase(v_.get_mpz_t(), 2) <= 63 || *this == BigNum(INT64_MIN);
    }

    const mpz_class& raw() const { return v_; }
    mpz_srcptr mpz() const { return v_.get_mpz_t(); }

    // --- Arithmetic --------------------------------------------------------------------------
    BigNum operator-() const& {
        BigNum r;
        mpz_neg(r.p(), mpz());
        return r;
    }
    BigNum operator-() && {
        mpz_neg(p(), mpz());
        return std::move(*this);
    }

    BigNum& operator+=(const BigNum& b) {
        mpz_add(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator-=(const BigNum& b) {
        mpz_sub(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator*=(const BigNum& b) {
        mpz_mul(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator/=(const BigNum& b) {
        divideInto(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator%=(const BigNum& b) {
        remainderInto(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator^=(const BigNum& b) {
        mpz_xor(p(), mpz(), b.mpz());
        return *this;
    }
    BigNum& operator>>=(unsigned long bits) {
        mpz_fdiv_q_2exp(p(), mpz(), bits);
        return *this;
    }
    BigNum& operator<<=(unsigned long bits) {
        mpz_mul_2exp(p(), mpz(), bits);
        return *this;
    }

    template <BigNumInteger T>
    BigNum& operator+=(T b) {
        addInto(p(), mpz(), b);
        return *this;
    }
    template <BigNumInteger T>
    BigNum& operator-=(T b) {
        subInto(p(), mpz(), b);
        return *this;
    }
    template <BigNumInteger T>
    BigNum& operator*=(T b) {
        mulInto(p(), mpz(), b);
        return *this;
    }
    template <BigNumInteger T>
    BigNum& operator/=(T b) {
        return *this /= BigNum(b);
    }
    template <BigNumInteger T>
    BigNum& operator%=(T b) {
        return *this %= BigNum(b);
    }

    // --- Comparison --------------------------------------------------------------------------
    friend bool operator==(const BigNum& a, const BigNum& b) { return mpz_cmp(a.mpz(), b.mpz()) == 0; }
    friend std::strong_ordering operator<=>(const BigNum& a, const BigNum& b) {
        return mpz_cmp(a.mpz(), b.mpz()) <=> 0;
    }
    template <BigNumInteger T>
    friend bool operator==(const BigNum& a, T b) {
        return compareTo(a, b) == 0;
    }
    template <BigNumInteger T>
    friend std::strong_ordering operator<=>(const BigNum& a, T b) {
        return compareTo(a, b) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigNum& v);

private:
    mpz_ptr p() { return v_.get_mpz_t(); }

    // The magnitude of a 64-bit value, imported whole, and its sign.
    static void setWide(mpz_ptr r, std::uint64_t magnitude, bool negative) {
        mpz_import(r, 1, 1, sizeof magnitude, 0, 0, &magnitude);
        if (negative) mpz_neg(r, r);
    }
    // The low 64 bits of the magnitude.
    static std::uint64_t wideMagnitude(mpz_srcptr v) {
        std::uint64_t words[2] = {0, 0};
        if (mpz_sizeinbase(v, 2) > 64 || mpz_sgn(v) == 0) return 0;
        std::size_t count = 0;
        mpz_export(words, &count, -1, sizeof(std::uint64_t), 0, 0, v);
        return words[0];
    }

    template <BigNumInteger T>
    void assign(T v) {
        if constexpr (!BigNumNarrow<T>) {
            if constexpr (std::is_signed_v<T>)
                setWide(p(), v < 0 ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v),
                        v < 0);
            else
                setWide(p(), static_cast<std::uint64_t>(v), false);
        } else if constexpr (std::is_signed_v<T>)
            mpz_set_si(p(), static_cast<long>(v));
        else
            mpz_set_ui(p(), static_cast<unsigned long>(v));
    }

    template <BigNumInteger T>
    static int compareTo(const BigNum& a, T b) {
        if constexpr (!BigNumNarrow<T>)
            return mpz_cmp(a.mpz(), BigNum(b).mpz());
        else if constexpr (std::is_signed_v<T>)
            return mpz_cmp_si(a.mpz(), static_cast<long>(b));
        else
            return mpz_cmp_ui(a.mpz(), static_cast<unsigned long>(b));
    }

    template <BigNumInteger T>
    static void addInto(mpz_ptr r, mpz_srcptr a, T b) {
        if constexpr (!BigNumNarrow<T>) {
            mpz_add(r, a, BigNum(b).mpz());
        } else if constexpr (std::is_signed_v<T>) {
            if (b >= 0)
                mpz_add_ui(r, a, static_cast<unsigned long>(b));
            else
                mpz_sub_ui(r, a, 0ul - static_cast<unsigned long>(b));
        } else {
            mpz_add_ui(r, a, static_cast<unsigned long>(b));
        }
    }
    template <BigNumInteger T>
    static void subInto(mpz_ptr r, mpz_srcptr a, T b) {
        if constexpr (!BigNumNarrow<T>) {
            mpz_sub(r, a, BigNum(b).mpz());
        } else if constexpr (std::is_signed_v<T>) {
            if (b >= 0)
                mpz_sub_ui(r, a, static_cast<unsigned long>(b));
            else
                mpz_add_ui(r, a, 0ul - static_cast<unsigned long>(b));
        } else {
            mpz_sub_ui(r, a, static_cast<unsigned long>(b));
        }
    }
    template <BigNumInteger T>
    static void mulInto(mpz_ptr r, mpz_srcptr a, T b) {
        if constexpr (!BigNumNarrow<T>)
            mpz_mul(r, a, BigNum(b).mpz());
        else if constexpr (std::is_signed_v<T>)
            mpz_mul_si(r, a, static_cast<long>(b));
        else
            mpz_mul_ui(r, a, static_cast<unsigned long>(b));
    }
    static void divideInto(mpz_ptr r, mpz_srcptr a, mpz_srcptr b) {
        if (mpz_sgn(b) == 0)
            mpz_set_ui(r, 0);
        else
            mpz_tdiv_q(r, a, b);
    }
    static void remainderInto(mpz_ptr r, mpz_srcptr a, mpz_srcptr b) {
        if (mpz_sgn(b) == 0)
            mpz_set(r, a);
        else
            mpz_tdiv_r(r, a, b);
    }

    friend BigNum operator+(const BigNum&, const BigNum&);
    friend BigNum operator-(const BigNum&, const BigNum&);
    friend BigNum operator*(const BigNum&, const BigNum&);
    friend BigNum operator/(const BigNum&, const BigNum&);
    friend BigNum operator%(const BigNum&, const BigNum&);
    friend BigNum operator^(const BigNum&, const BigNum&);
    friend BigNum operator>>(const BigNum&, unsigned long);
    friend BigNum operator<<(const BigNum&, unsigned long);
    friend BigNum pow(const BigNum&, unsigned long);
    template <BigNumInteger T>
    friend BigNum pow(T, unsigned long);
    template <BigNumInteger T>
    friend BigNum operator+(const BigNum&, T);
    template <BigNumInteger T>
    friend BigNum operator-(const BigNum&, T);
    template <BigNumInteger T>
    friend BigNum operator-(T, const BigNum&);
    template <BigNumInteger T>
    friend BigNum operator*(const BigNum&, T);
    template <BigNumInteger T>
    friend BigNum operator-(T, BigNum&&);

    mpz_class v_;
};

// Binary operators write straight into the result (one allocation, no temporaries); the rvalue
// forms reuse an operand's storage so chains like a * b + c allocate once. Every mix of lvalue,
// rvalue and built-in integer operands has exactly one best overload.
inline BigNum operator+(const BigNum& a, const BigNum& b) {
    BigNum r;
    mpz_add(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator-(const BigNum& a, const BigNum& b) {
    BigNum r;
    mpz_sub(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator*(const BigNum& a, const BigNum& b) {
    BigNum r;
    mpz_mul(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator/(const BigNum& a, const BigNum& b) {
    BigNum r;
    BigNum::divideInto(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator%(const BigNum& a, const BigNum& b) {
    BigNum r;
    BigNum::remainderInto(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator^(const BigNum& a, const BigNum& b) {
    BigNum r;
    mpz_xor(r.p(), a.mpz(), b.mpz());
    return r;
}
inline BigNum operator>>(const BigNum& a, unsigned long bits) {
    BigNum r;
    mpz_fdiv_q_2exp(r.p(), a.mpz(), bits);
    return r;
}
inline BigNum operator<<(const BigNum& a, unsigned long bits) {
    BigNum r;
    mpz_mul_2exp(r.p(), a.mpz(), bits);
    return r;
}

inline BigNum operator+(BigNum&& a, const BigNum& b) {
    return std::move(a += b);
}
inline BigNum operator-(BigNum&& a, const BigNum& b) {
    return std::move(a -= b);
}
inline BigNum operator*(BigNum&& a, const BigNum& b) {
    return std::move(a *= b);
}
inline BigNum operator/(BigNum&& a, const BigNum& b) {
    return std::move(a /= b);
}
inline BigNum operator%(BigNum&& a, const BigNum& b) {
    return std::move(a %= b);
}
inline BigNum operator^(BigNum&& a, const BigNum& b) {
    return std::move(a ^= b);
}
inline BigNum operator>>(BigNum&& a, unsigned long bits) {
    return std::move(a >>= bits);
}
inline BigNum operator<<(BigNum&& a, unsigned long bits) {
    return std::move(a <<= bits);
}
inline BigNum operator+(const BigNum& a, BigNum&& b) {
    return std::move(b += a);
}
inline BigNum operator*(const BigNum& a, BigNum&& b) {
    return std::move(b *= a);
}
inline BigNum operator+(BigNum&& a, BigNum&& b) {
    return std::move(a += b);
}
inline BigNum operator-(BigNum&& a, BigNum&& b) {
    return std::move(a -= b);
}
inline BigNum operator*(BigNum&& a, BigNum&& b) {
    return std::move(a *= b);
}

template <BigNumInteger T>
BigNum operator+(const BigNum& a, T b) {
    BigNum r;
    BigNum::addInto(r.p(), a.mpz(), b);
    return r;
}
template <BigNumInteger T>
BigNum operator-(const BigNum& a, T b) {
    BigNum r;
    BigNum::subInto(r.p(), a.mpz(), b);
    return r;
}
template <BigNumInteger T>
BigNum operator-(T a, const BigNum& b) {
    BigNum r;
    BigNum::subInto(r.p(), b.mpz(), a);
    mpz_neg(r.p(), r.mpz());
    return r;
}
template <BigNumInteger T>
BigNum operator*(const BigNum& a, T b) {
    BigNum r;
    BigNum::mulInto(r.p(), a.mpz(), b);
    return r;
}
template <BigNumInteger T>
BigNum operator+(T a, const BigNum& b) {
    return b + a;
}
template <BigNumInteger T>
BigNum operator*(T a, const BigNum& b) {
    return b * a;
}
template <BigNumInteger T>
BigNum operator/(const BigNum& a, T b) {
    return a / BigNum(b);
}
template <BigNumInteger T>
BigNum operator%(const BigNum& a, T b) {
    return a % BigNum(b);
}
template <BigNumInteger T>
BigNum operator^(const BigNum& a, T b) {
    return a ^ BigNum(b);
}
template <BigNumInteger T>
BigNum operator+(BigNum&& a, T b) {
    return std::move(a += b);
}
template <BigNumInteger T>
BigNum operator-(BigNum&& a, T b) {
    return std::move(a -= b);
}
template <BigNumInteger T>
BigNum operator*(BigNum&& a, T b) {
    return std::move(a *= b);
}
template <BigNumInteger T>
BigNum operator/(BigNum&& a, T b) {
    return std::move(a /= b);
}
template <BigNumInteger T>
BigNum operator%(BigNum&& a, T b) {
    return std::move(a %= b);
}
template <BigNumInteger T>
BigNum operator^(BigNum&& a, T b) {
    return std::move(a ^= BigNum(b));
}
template <BigNumInteger T>
BigNum operator+(T a, BigNum&& b) {
    return std::move(b += a);
}
template <BigNumInteger T>
BigNum operator*(T a, BigNum&& b) {
    return std::move(b *= a);
}
template <BigNumInteger T>
BigNum operator-(T a, BigNum&& b) {
    b -= a;
    mpz_neg(b.p(), b.mpz());
    return std::move(b);
}

// base^exp; pow(0, 0) is 1.
inline BigNum pow(const BigNum& base, unsigned long exp) {
    BigNum r;
    if (mpz_sgn(base.mpz()) >= 0 && mpz_fits_ulong_p(base.mpz()))
        mpz_ui_pow_ui(r.p(), mpz_get_ui(base.mpz()), exp);  // GMP's faster path for small bases
    else
        mpz_pow_ui(r.p(), base.mpz(), exp);
    return r;
}

// A built-in integer base needs no BigNum of its own: pow(160, n) is 160^n as a BigNum.
// One named result and one return, so the result is built in place (no move).
template <BigNumInteger T>
BigNum pow(T base, unsigned long exp) {
    BigNum r;
    if constexpr (!BigNumNarrow<T>) {
        mpz_pow_ui(r.p(), BigNum(base).mpz(), exp);
    } else {
        bool negative = false;
        unsigned long magnitude = static_cast<unsigned long>(base);
        if constexpr (std::is_signed_v<T>) {
            negative = base < 0;
            if (negative) magnitude = 0ul - magnitude;
        }
        mpz_ui_pow_ui(r.p(), magnitude, exp);
        if (negative && exp % 2 == 1) mpz_neg(r.p(), r.mpz());
    }
    return r;
}

inline double ln(const BigNum& v) {
    return v.ln();
}

}  // namespace tenfold
