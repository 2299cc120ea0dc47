/*
 * Keeps log lines in memory and, once writeToFile() has opened a file, appends them there with a
 * local time stamp. write() is the single entry; it feeds memory, the optional echo and the file
 * in turn.
 */
#include "platform/Log.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace tenfold {

void Log::write(std::string_view line) {
    // The log keeps a bounded history so a week-long simulation cannot grow it without end.
    constexpr std::size_t kMaxLines = 100000;
    // Dropping the older half at once keeps this costly shift rare: at 100000 lines, 50000 stay
    // and the new one follows.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (file_) appendToFile(line);
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::writeToFile(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "a"));
    filePath_ = file_ ? path : std::string();
    fileBytes_ = file_ ? std::ftell(file_.get()) : 0;
    return static_cast<bool>(file_);
}

void Log::appendToFile(std::string_view line) {
    // Tested before writing, so the file can pass the limit by its last line.
    if (fileBytes_ > kMaxFileBytes) {
        file_.reset();
        std::error_code ec;
        // The error code form does not throw; if the move fails, the reopened file is simply
        // appended to.
        std::filesystem::rename(filePath_, filePath_ + ".1", ec);
        file_.reset(std::fopen(filePath_.c_str(), "a"));
        fileBytes_ = 0;
        // With no file open, write() carries on in memory only.
        if (!file_) return;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    const int written =
        std::fprintf(file_.get(), "%s%.*s\n", stamp, static_cast<int>(line.size()), line.data());
    std::fflush(file_.get());  // a crash right after still leaves the line on disk
    if (written > 0) fileBytes_ += written;
}

}  // namespace tenfold
