#include "cli/Session.h"

#include <charconv>

#include "platform/SystemLanguage.h"

namespace tenfold::cli {

std::unique_ptr<GameSession> openSession(const Options& opts, std::string& error, std::uint32_t seed,
                                         int startScene) {
    SessionOptions so;
    so.profileDir = opts.profile;
    if (!opts.content.empty()) so.contentDir = opts.content;
    so.seed = seed;
    so.systemLanguage = systemLanguageFromEnvironment();
    so.language = opts.language;
    so.startScene = startScene;
    return GameSession::open(so, error);
}

bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseNumber(const std::string& text, double lo, double hi, double& out) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty() || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

}  // namespace tenfold::cli
