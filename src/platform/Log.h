// The debug log: diagnostics only, never shown to the player. Tests read the captured lines; a
// game on a profile also appends them to a log file in the profile folder, so what went wrong with
// a player's game (a store that cannot be written, a damaged file put aside) can be read afterwards.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tenfold {

class Log {
public:
    explicit Log(bool echoToStderr = false) : echo_(echoToStderr) {}

    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

    // Appends every later line, with the wall-clock moment, to the file; past kMaxFileBytes the file
    // moves to "<path>.1" (replacing an older one) and a new one starts. False when it cannot be
    // opened (the log then stays in memory).
    static constexpr long kMaxFileBytes = 1 << 20;
    bool writeToFile(const std::string& path);
    const std::string& filePath() const { return filePath_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    void appendToFile(std::string_view line);

    bool echo_;
    std::vector<std::string> lines_;
    std::string filePath_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    long fileBytes_ = 0;
};

}  // namespace tenfold
