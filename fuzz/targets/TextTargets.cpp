// The small readers of text: big numbers, stored moments, the services' replies.
#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "core/BigNum.h"
#include "core/BigNumText.h"
#include "persistence/ServiceSettings.h"
#include "platform/DateTime.h"
#include "ui/GameUpdateChecker.h"

namespace tenfold::fuzz {
namespace {

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of a reader is a crash the fuzzer reports.
void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

int bigNumText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    if (auto n = BigNum::parse(text)) {
        // What parses writes back to a text that parses to the same number.
        const std::string again = n->toString();
        require(BigNum::parse(again) == *n);
        (void)BigNumToString(*n);
        (void)BigNumToString(std::string_view(again));
    }
    (void)BigNumToString(text);  // the suffix text takes any digits it is given
    for (NumberFormat format : {NumberFormat::Scientific, NumberFormat::Engineering, NumberFormat::Letters}) {
        const std::string shown = FormatNumber(text, format);
        if (auto n = BigNum::parse(text); n && n->toString() == text)
            require(FormatNumber(*n, format) == shown);
    }
    return 0;
}

int storedMoment(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    if (auto moment = DateTime::parseStoredText(text)) {
        // Written back and read again, a moment is the same to the second.
        const auto again = DateTime::parseStoredText(moment->toStoredText());
        require(again && *again == *moment);
    }
    return 0;
}

int serviceReply(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    if (auto moment = DateTime::parseServiceText(text)) {
        const auto again = DateTime::parseServiceText(moment->toServiceText());
        require(again && *again == *moment);
    }
    (void)GameUpdateChecker::parseVersionNumber(text);
    std::string error;
    (void)parseServiceUrl(text, error);
    return 0;
}

}  // namespace tenfold::fuzz
