// The compact suffix notation of labels: at most three leading digits, one decimal when it is not
// zero, and a letter for the power of a thousand ("12.3k", "1.5m", "10Y"); from 66 digits on an
// exponent form ("123.4E+63"). Digits past the shown ones are dropped, never rounded. Values from
// -9999 to 9999 are shown in full; negative values never show a decimal.
#pragma once

#include <string>
#include <string_view>

#include "core/BigNum.h"

namespace tenfold {

std::string BigNumToString(const BigNum& value);

// The same notation for a value kept as decimal text (an optional '-' and digits). Leading zeros
// are ignored, so the text gives what its number gives ("-0" and "000" give "0"). A text of any
// other shape is returned unchanged.
std::string BigNumToString(std::string_view digits);

// How numbers are shown, as the player chooses in the settings. It changes labels only: the rules
// that read a number's text read the suffix notation above.
enum class NumberFormat {
    Suffix = 0,       // "12.3k", as above
    Scientific = 1,   // three significant digits and the power of ten: "1.23e4", "1e63"
    Engineering = 2,  // the suffix's digits with the power of ten in place of its letter: "12.3e3"
    // The suffix's digits with letters that cannot be mistaken: K, M, B, T, Qa, Qi, Sx, Sp, Oc,
    // No, Dc, then aa, ab, ... zz ("12.3K", "1.5Qa", "7aa"); past "zz" the scientific form.
    Letters = 3,
};
inline constexpr int kNumberFormats = 4;

// Values from -9999 to 9999 are shown in full in every format; digits past the shown ones are
// dropped, never rounded; negative values keep their decimals in the scientific, engineering and
// letter forms. A text that is no decimal number is returned unchanged.
std::string FormatNumber(const BigNum& value, NumberFormat format);
std::string FormatNumber(std::string_view digits, NumberFormat format);

// What a number tip shows of a value: the scientific form with every significant digit up to
// fifteen, trailing zeros dropped ("4.8213456789e10"; digits past the fifteenth are dropped).
// Empty for values from -9999 to 9999, which every form shows in full.
std::string NumberInFull(const BigNum& value);

// FormatNumber and NumberInFull of one value together, reading its digits once.
void FormatNumberAndInFull(const BigNum& value, NumberFormat format, std::string& shown, std::string& inFull);

}  // namespace tenfold
