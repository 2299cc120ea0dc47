/*
 * Converts between calendar fields, fixed-width text and one count of microseconds since
 * 0001-01-01. Text goes through parsePattern into fromCivil, which refuses impossible fields, so
 * parsing and building from numbers share one set of checks. The way back starts at civil(), which
 * splits the count for both text writers. Addition clamps its result to the calendar's range, and
 * the device clock builds its reading through fromCivil too.
 */
#include "platform/DateTime.h"

#include <date/date.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace tenfold {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffsetDays = 719162;
constexpr std::int64_t kMicrosPerDay = 86400000000LL;

// Takes digits only, so a sign or a space fails the parse, and out stays untouched on failure.
// "07" gives 7.
bool parseFixedInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// Parses "yyyy?MM?dd?HH?mm?ss" where each ? is the given separator at that place.
std::optional<DateTime> parsePattern(std::string_view text, char dateSep, char middle, char timeSep) {
    // The exact length makes the separator reads below valid and refuses trailing text such as a
    // fraction of a second.
    if (text.size() != 19) return std::nullopt;
    const char seps[5] = {dateSep, dateSep, middle, timeSep, timeSep};
    const std::size_t sepPos[5] = {4, 7, 10, 13, 16};
    for (int i = 0; i < 5; ++i)
        if (text[sepPos[i]] != seps[i]) return std::nullopt;
    CivilTime c;
    if (!parseFixedInt(text, 0, 4, c.year) || !parseFixedInt(text, 5, 2, c.month) ||
        !parseFixedInt(text, 8, 2, c.day) || !parseFixedInt(text, 11, 2, c.hour) ||
        !parseFixedInt(text, 14, 2, c.minute) || !parseFixedInt(text, 17, 2, c.second))
        return std::nullopt;
    return DateTime::fromCivil(c);
}

std::string twoDigits(int v) {
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + (v / 10) % 10);
    s[1] = static_cast<char>('0' + v % 10);
    return s;
}

// The zero padding keeps the text at the 19 characters parsePattern demands: year 5 becomes
// "0005".
std::string fourDigits(int v) {
    return twoDigits(v / 100) + twoDigits(v % 100);
}

}  // namespace

const std::int64_t DateTime::kMaxMicros = 3652059LL * kMicrosPerDay - 1;

TimeSpan TimeSpan::fromSeconds(double s) {
    const double us = s * 1e6;
    // NaN does not equal itself and gives the zero span. The two bounds after it sit just inside
    // the 64-bit range, since converting a larger double to an integer is undefined.
    if (!(us == us)) return TimeSpan();
    if (us >= 9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (us <= -9.2e18) return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(us));
}

std::optional<DateTime> DateTime::fromCivil(const CivilTime& c) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
    // Relies on the month check above; 2023-02-29 stops here because daysInMonth gives 28.
    if (c.day < 1 || c.day > daysInMonth(c.year, c.month)) return std::nullopt;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    if (c.micro < 0 || c.micro > 999999) return std::nullopt;
    const date::year_month_day ymd{date::year{c.year}, date::month{static_cast<unsigned>(c.month)},
                                   date::day{static_cast<unsigned>(c.day)}};
    // The date library counts days from 1970-01-01, so 1970-01-02 is 1 there and 719163 here.
    const std::int64_t days = date::sys_days(ymd).time_since_epoch().count() + kEpochOffsetDays;
    return DateTime(days * kMicrosPerDay + (c.hour * 3600LL + c.minute * 60LL + c.second) * 1000000LL +
                    c.micro);
}

DateTime DateTime::fromCivilOrZero(int y, int mo, int d, int h, int mi, int s) {
    return fromCivil(CivilTime{y, mo, d, h, mi, s, 0}).value_or(DateTime());
}

CivilTime DateTime::civil() const {
    const std::int64_t days = us_ / kMicrosPerDay;
    const std::int64_t rest = us_ % kMicrosPerDay;
    const date::year_month_day ymd{date::sys_days{date::days{days - kEpochOffsetDays}}};
    CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // For a rest of 20205000000 the hour is 5, the minute 336 % 60 = 36 and the second 20205 % 60
    // = 45.
    c.hour = static_cast<int>(rest / 3600000000LL);
    c.minute = static_cast<int>((rest / 60000000LL) % 60);
    c.second = static_cast<int>((rest / 1000000LL) % 60);
    c.micro = static_cast<int>(rest % 1000000LL);
    return c;
}

int DateTime::daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // 1900 divides by 100 but not by 400, so its February has 28 days; that of 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

DateTime DateTime::operator+(TimeSpan s) const {
    const std::int64_t d = s.micros();
    // Compared before adding, because the sum itself could overflow.
    if (d > 0 && us_ > kMaxMicros - d) return DateTime(kMaxMicros);
    // The smallest 64-bit value is tested first because negating it would overflow. A result
    // before year 1 becomes the zero date-time.
    if (d < 0 && (d == std::numeric_limits<std::int64_t>::min() || us_ < -d)) return DateTime(0);
    return DateTime(us_ + d);
}

std::string DateTime::toStoredText() const {
    const CivilTime c = civil();
    return fourDigits(c.year) + "-" + twoDigits(c.month) + "-" + twoDigits(c.day) + " " + twoDigits(c.hour) +
           ":" + twoDigits(c.minute) + ":" + twoDigits(c.second);
}

std::optional<DateTime> DateTime::parseStoredText(std::string_view text) {
    return parsePattern(text, '-', ' ', ':');
}

std::string DateTime::toServiceText() const {
    const CivilTime c = civil();
    return fourDigits(c.year) + "-" + twoDigits(c.month) + "-" + twoDigits(c.day) + "-" + twoDigits(c.hour) +
           "-" + twoDigits(c.minute) + "-" + twoDigits(c.second);
}

std::optional<DateTime> DateTime::parseServiceText(std::string_view text) {
    return parsePattern(text, '-', '-', '-');
}

DateTime SystemDeviceClock::now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    // tm counts years from 1900 and months from 0. A leap second can read 60, which fromCivil
    // would refuse, turning the whole reading into the zero date-time, so it is capped at 59.
    return DateTime::fromCivil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(micros)})
        .value_or(DateTime());
}

}  // namespace tenfold
