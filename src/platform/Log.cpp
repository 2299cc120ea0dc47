#include "platform/Log.h"

#include <cstdio>

namespace tenfold {

void Log::write(std::string_view line) {
    // The log keeps a bounded history so a week-long simulation cannot grow it without end.
    constexpr std::size_t kMaxLines = 100000;
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tenfold
