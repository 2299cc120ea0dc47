// The debug log: diagnostics only, never shown to the player. Tests read the captured lines.
#pragma once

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

private:
    bool echo_;
    std::vector<std::string> lines_;
};

}  // namespace tenfold
