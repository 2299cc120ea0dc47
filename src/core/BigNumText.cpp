#include "core/BigNumText.h"

#include <array>
#include <charconv>
#include <optional>

namespace tenfold {
namespace {

constexpr std::array<std::string_view, 21> kSuffixLetters = {
    "k", "m", "b", "t", "q", "Q", "s", "T", "o", "W", "e", "r", "O", "F", "M", "I", "S", "E", "R", "y", "Y"};

constexpr std::size_t kLastLetterDigits = 65;  // "Y" covers 64 and 65 digits

// Above this many digits the leading digits come from one division instead of the whole decimal
// text, which for a 10 000-digit value is several times cheaper.
constexpr std::size_t kFullTextDigits = 80;

// The notation of a value with digitCount >= 5 digits whose first digits (at least four) are
// `lead`.
std::string formatShortened(bool negative, std::size_t digitCount, std::string_view lead) {
    const std::size_t groupLength = digitCount % 3 == 0 ? 3 : digitCount % 3;
    std::string out;
    out.reserve(12);
    if (negative) out += '-';
    out.append(lead.substr(0, groupLength));
    if (!negative && lead[groupLength] != '0') {
        out += '.';
        out += lead[groupLength];
    }
    const std::size_t shownPower = digitCount - groupLength;  // a multiple of 3, at least 3
    if (digitCount <= kLastLetterDigits) {
        out.append(kSuffixLetters[shownPower / 3 - 1]);
    } else {
        out += "E+";
        out += std::to_string(shownPower);
    }
    return out;
}

// s: the plain decimal text of a value, already in canonical form.
std::string formatDecimalText(std::string_view s) {
    const bool negative = !s.empty() && s.front() == '-';
    const std::size_t digitCount = s.size() - (negative ? 1 : 0);
    if (digitCount <= 4) return std::string(s);
    return formatShortened(negative, digitCount, s.substr(negative ? 1 : 0, 4));
}

// The power-of-ten forms of a value with digitCount >= 5 digits whose first digits (at least four)
// are `lead`.
std::string formatPowerOfTen(bool negative, std::size_t digitCount, std::string_view lead,
                             NumberFormat format) {
    std::string out;
    out.reserve(16);
    if (negative) out += '-';
    std::size_t shown = 1, decimals = 2;  // scientific: one digit before the point, two after
    if (format == NumberFormat::Engineering) {
        shown = digitCount % 3 == 0 ? 3 : digitCount % 3;
        decimals = 1;
    }
    out.append(lead.substr(0, shown));
    std::string_view fraction = lead.substr(shown, decimals);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (!fraction.empty()) {
        out += '.';
        out.append(fraction);
    }
    out += 'e';
    out += std::to_string(digitCount - shown);
    return out;
}

constexpr std::array<std::string_view, 11> kNamedLetters = {"K",  "M",  "B",  "T",  "Qa", "Qi",
                                                            "Sx", "Sp", "Oc", "No", "Dc"};
constexpr std::size_t kPairedLetters = 26 * 26;  // "aa" to "zz"

// The letter form of a value with digitCount >= 5 digits whose first digits (at least four) are
// `lead`, or nothing when the value is past "zz".
std::optional<std::string> formatLetters(bool negative, std::size_t digitCount, std::string_view lead) {
    const std::size_t groupLength = digitCount % 3 == 0 ? 3 : digitCount % 3;
    const std::size_t index = (digitCount - groupLength) / 3 - 1;
    if (index >= kNamedLetters.size() + kPairedLetters) return std::nullopt;
    std::string out;
    out.reserve(12);
    if (negative) out += '-';
    out.append(lead.substr(0, groupLength));
    if (lead[groupLength] != '0') {
        out += '.';
        out += lead[groupLength];
    }
    if (index < kNamedLetters.size()) {
        out.append(kNamedLetters[index]);
    } else {
        const std::size_t pair = index - kNamedLetters.size();
        out += static_cast<char>('a' + pair / 26);
        out += static_cast<char>('a' + pair % 26);
    }
    return out;
}

std::string formatLead(bool negative, std::size_t digitCount, std::string_view lead, NumberFormat format) {
    if (format == NumberFormat::Letters) {
        if (auto text = formatLetters(negative, digitCount, lead)) return *text;
        format = NumberFormat::Scientific;
    }
    return formatPowerOfTen(negative, digitCount, lead, format);
}

std::string formatDecimalText(std::string_view s, NumberFormat format) {
    if (format == NumberFormat::Suffix) return formatDecimalText(s);
    const bool negative = !s.empty() && s.front() == '-';
    const std::size_t digitCount = s.size() - (negative ? 1 : 0);
    if (digitCount <= 4) return std::string(s);
    return formatLead(negative, digitCount, s.substr(negative ? 1 : 0, 4), format);
}

// The canonical decimal text of a text of digits (leading zeros gone, "-0" is "0"), or nothing
// when the text is no decimal number.
std::optional<std::string> canonicalDigits(std::string_view digits) {
    std::string_view body = digits;
    const bool negative = !body.empty() && body.front() == '-';
    if (negative) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    for (char c : body)
        if (c < '0' || c > '9') return std::nullopt;
    const std::size_t firstNonZero = body.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) return std::string("0");
    body.remove_prefix(firstNonZero);
    return (negative ? "-" : "") + std::string(body);
}

}  // namespace

std::string FormatNumber(const BigNum& value, NumberFormat format) {
    if (format == NumberFormat::Suffix) return BigNumToString(value);
    const std::size_t estimate = mpz_sizeinbase(value.mpz(), 10);
    if (estimate <= kFullTextDigits) return formatDecimalText(value.toString(), format);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, estimate - 5);
    mpz_class leading;
    mpz_tdiv_q(leading.get_mpz_t(), value.mpz(), scale.get_mpz_t());
    const std::string lead = std::to_string(mpz_get_ui(leading.get_mpz_t()));  // absolute value
    return formatLead(value.isNegative(), estimate - 5 + lead.size(), lead, format);
}

std::string FormatNumber(std::string_view digits, NumberFormat format) {
    if (format == NumberFormat::Suffix) return BigNumToString(digits);
    const auto canonical = canonicalDigits(digits);
    if (!canonical) return std::string(digits);
    return formatDecimalText(*canonical, format);
}

namespace {

constexpr std::size_t kInFullDigits = 15;

// The tip's form from the first digits of a value's absolute value (all of them, or at least
// sixteen) and its count of digits.
std::string inFullOfLead(bool negative, std::string_view lead, std::size_t digitCount) {
    if (digitCount <= 4) return {};
    std::string out = negative ? "-" : "";
    out += lead[0];
    std::string_view fraction = lead.substr(1, kInFullDigits - 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (!fraction.empty()) {
        out += '.';
        out.append(fraction);
    }
    out += 'e';
    out += std::to_string(digitCount - 1);
    return out;
}

}  // namespace

std::string NumberInFull(const BigNum& value) {
    const std::size_t estimate = mpz_sizeinbase(value.mpz(), 10);
    if (estimate <= 4) return {};
    if (estimate <= kFullTextDigits) {
        std::string lead = value.toString();
        if (value.isNegative()) lead.erase(0, 1);
        return inFullOfLead(value.isNegative(), lead, lead.size());
    }
    mpz_class scale, leading;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, estimate - kInFullDigits - 1);
    mpz_tdiv_q(leading.get_mpz_t(), value.mpz(), scale.get_mpz_t());
    mpz_abs(leading.get_mpz_t(), leading.get_mpz_t());
    const std::string lead = leading.get_str();
    return inFullOfLead(value.isNegative(), lead, estimate - kInFullDigits - 1 + lead.size());
}

void FormatNumberAndInFull(const BigNum& value, NumberFormat format, std::string& shown,
                           std::string& inFull) {
    const std::size_t estimate = mpz_sizeinbase(value.mpz(), 10);
    if (estimate > kFullTextDigits) {
        shown = FormatNumber(value, format);
        inFull = NumberInFull(value);
        return;
    }
    // The decimal text once for both.
    std::array<char, kFullTextDigits + 2> buffer{};
    mpz_get_str(buffer.data(), 10, value.mpz());
    const std::string_view text(buffer.data());
    shown = formatDecimalText(text, format);
    const bool negative = value.isNegative();
    const std::string_view digits = text.substr(negative ? 1 : 0);
    inFull = inFullOfLead(negative, digits, digits.size());
}

std::string BigNumToString(const BigNum& value) {
    const std::size_t estimate = mpz_sizeinbase(value.mpz(), 10);  // exact or one too many
    if (estimate <= kFullTextDigits) return formatDecimalText(value.toString());

    // |value| / 10^(estimate - 5) has five digits when the estimate is exact, four otherwise.
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, estimate - 5);
    mpz_class leading;
    mpz_tdiv_q(leading.get_mpz_t(), value.mpz(), scale.get_mpz_t());
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   mpz_get_ui(leading.get_mpz_t()))
                         .ptr;  // absolute value
    const std::string_view lead(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t digitCount = estimate - 5 + lead.size();
    return formatShortened(value.isNegative(), digitCount, lead);
}

std::string BigNumToString(std::string_view digits) {
    std::string_view body = digits;
    const bool negative = !body.empty() && body.front() == '-';
    if (negative) body.remove_prefix(1);
    if (body.empty()) return std::string(digits);
    for (char c : body)
        if (c < '0' || c > '9') return std::string(digits);

    const std::size_t firstNonZero = body.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) return "0";
    body.remove_prefix(firstNonZero);
    if (!negative) return formatDecimalText(body);
    if (firstNonZero == 0) return formatDecimalText(digits);
    std::string canonical;
    canonical.reserve(body.size() + 1);
    canonical += '-';
    canonical += body;
    return formatDecimalText(canonical);
}

}  // namespace tenfold
