/*
 * Writes the cloud record as three lines of text and reads it back, giving no record when the
 * size, heading, date or count does not fit.
 */
#include "online/SaveStateFormat.h"

#include <charconv>
#include <vector>

namespace tenfold {
namespace {

constexpr std::string_view kMagic = "TenfoldSaveState";

// The views point into bytes and are valid only as long as it is. For "a\nb" the result is empty,
// dropping the complete first line too.
std::vector<std::string_view> lines(std::string_view bytes) {
    std::vector<std::string_view> out;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        if (end == std::string_view::npos) return {};  // every line ends with a newline
        out.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

std::string SaveStateFormat::write(const SaveState& state) const {
    return std::string(kMagic) + " " + std::to_string(kVersion) + "\n" + state.LastSaveTime.toStoredText() +
           "\n" + std::to_string(state.SaveCount) + "\n";
}

std::optional<SaveState> SaveStateFormat::read(std::string_view bytes) const {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    const auto l = lines(bytes);
    if (l.size() != 3 || l[0] != std::string(kMagic) + " " + std::to_string(kVersion)) return std::nullopt;
    const auto moment = DateTime::parseStoredText(l[1]);
    if (!moment) return std::nullopt;
    std::int32_t count = 0;
    const char* end = l[2].data() + l[2].size();
    const auto [ptr, ec] = std::from_chars(l[2].data(), end, count);
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end;
    // 2147483648 sets ec, and "-3" parses but fails the sign test.
    if (l[2].empty() || ec != std::errc() || ptr != end || count < 0) return std::nullopt;
    return SaveState{*moment, count};
}

}  // namespace tenfold
