// Calendar moments without a time zone, and spans between them, to the microsecond.
//
// The zero date-time (0001-01-01 00:00:00) is what a network clock holds before its first reply;
// arithmetic saturates at the representable range instead of wrapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tenfold {

class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan fromMicros(std::int64_t us) { return TimeSpan(us); }
    static TimeSpan fromSeconds(double s);
    static constexpr TimeSpan seconds(std::int64_t s) { return TimeSpan(s * 1000000); }

    constexpr std::int64_t micros() const { return us_; }
    double totalSeconds() const { return static_cast<double>(us_) / 1e6; }
    // Whole seconds with the fraction dropped toward zero.
    std::int64_t wholeSeconds() const { return us_ / 1000000; }
    int days() const { return static_cast<int>(us_ / 86400000000LL); }
    int hours() const { return static_cast<int>((us_ / 3600000000LL) % 24); }
    int minutes() const { return static_cast<int>((us_ / 60000000LL) % 60); }
    int secondsPart() const { return static_cast<int>((us_ / 1000000LL) % 60); }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    // Saturates: the most negative span turns into the largest one instead of overflowing.
    TimeSpan operator-() const { return TimeSpan(us_ == INT64_MIN ? INT64_MAX : -us_); }

private:
    explicit constexpr TimeSpan(std::int64_t us) : us_(us) {}
    std::int64_t us_ = 0;
};

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, micro = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;  // the zero date-time
    static std::optional<DateTime> fromCivil(const CivilTime& c);
    static DateTime fromCivilOrZero(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
    static constexpr DateTime fromMicros(std::int64_t us) { return DateTime(us); }

    CivilTime civil() const;
    int year() const { return civil().year; }
    int month() const { return civil().month; }
    int day() const { return civil().day; }
    int hour() const { return static_cast<int>((us_ / 3600000000LL) % 24); }
    int minute() const { return static_cast<int>((us_ / 60000000LL) % 60); }
    int second() const { return static_cast<int>((us_ / 1000000LL) % 60); }
    DateTime date() const { return DateTime(us_ - us_ % 86400000000LL); }
    bool isZero() const { return us_ == 0; }
    constexpr std::int64_t micros() const { return us_; }

    // The stored text form, to the second: "2026-12-23 05:36:45". Written and read by this code only.
    std::string toStoredText() const;
    static std::optional<DateTime> parseStoredText(std::string_view text);
    // The time services' exact form "yyyy-MM-dd-HH-mm-ss".
    std::string toServiceText() const;
    static std::optional<DateTime> parseServiceText(std::string_view text);

    static int daysInMonth(int year, int month);

    DateTime operator+(TimeSpan s) const;
    DateTime operator-(TimeSpan s) const { return *this + (-s); }
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::fromMicros(us_ - other.us_); }
    friend constexpr bool operator==(DateTime, DateTime) = default;
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

    static const std::int64_t kMaxMicros;  // 9999-12-31 23:59:59.999999

private:
    explicit constexpr DateTime(std::int64_t us) : us_(us) {}
    std::int64_t us_ = 0;  // microseconds since 0001-01-01 00:00:00
};

// The device's local clock.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime now() const = 0;
};

class SystemDeviceClock : public DeviceClock {
public:
    DateTime now() const override;
};

}  // namespace tenfold
