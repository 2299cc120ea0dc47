/*
 * Carries a sub-command from its options to an open game, and from the game's end to an exit code.
 * Warnings go to stderr, so stdout is left to the command's own output. The two number parsers
 * accept a text only as a whole and within the caller's bounds.
 */
#include "cli/Session.h"

#include <charconv>
#include <cstdio>

#include "platform/Quoted.h"
#include "platform/SystemLanguage.h"

namespace tenfold::cli {

std::unique_ptr<GameSession> openSession(const Options& opts, std::string& error, int& failCode,
                                         std::uint32_t seed, int startScene) {
    failCode = 2;
    SessionOptions so;
    so.profileDir = opts.profile;
    if (!opts.content.empty()) so.contentDir = opts.content;
    so.seed = seed;
    so.systemLanguage = systemLanguageFromEnvironment();
    so.language = opts.language;
    so.startScene = startScene;
    // One URL stands for all three service endpoints. parseServiceUrl leaves its reason in
    // `error`, which is then wrapped with the option and the input.
    if (!opts.services.empty()) {
        const auto endpoint = parseServiceUrl(opts.services, error);
        if (!endpoint) return error = "--services " + quoteInput(opts.services) + ": " + error, nullptr;
        so.services = ServiceSettings{*endpoint, *endpoint, *endpoint};
    }
    StoreFault refusal;
    auto session = GameSession::open(so, error, &refusal);
    // A failed start with `refusal` still ok has another cause than the store and keeps the code 2
    // set at the top.
    if (!session && !refusal.ok()) {
        failCode = 3;
        error = "the game cannot start: " + error;
    }
    if (session && !session->profileWarning().empty())
        std::fprintf(stderr, "tenfold-cli: warning: %s\n", session->profileWarning().c_str());
    if (session && session->recovery().happened)
        std::fprintf(stderr, "tenfold-cli: warning: %s\n", describeRecovery(session->recovery()).c_str());
    return session;
}

// unsavedQuit() is read after quit(), since the quit is what tries the last save. Its failure
// overrides `code`: a command that would end with 0 ends with 3.
int finishSession(GameSession& session, int code) {
    session.quit();
    if (!session.unsavedQuit().ok()) {
        std::fprintf(stderr, "tenfold-cli: progress could not be saved: %s\n",
                     session.unsavedQuit().message.c_str());
        return 3;
    }
    if (session.failedCommits() > 0)
        std::fprintf(stderr,
                     "tenfold-cli: warning: %llu commits failed before the store took the progress again\n",
                     static_cast<unsigned long long>(session.failedCommits()));
    return code;
}

// from_chars skips no spaces and stops at the first foreign character, so " 5", "+5" and "5x" are
// all refused. `out` is written only on success, so a caller's default survives.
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
    // The range test is written as a negation so that NaN, which from_chars can read from "nan",
    // fails it.
    if (ec != std::errc() || ptr != end || text.empty() || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

}  // namespace tenfold::cli
