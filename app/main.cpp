// tenfold: the desktop client.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Client.h"
#include "core/ContentError.h"

namespace {
// Under the sanitizers every run takes itself apart, so that a leak of the teardown still shows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTeardownAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTeardownAtExit = true;
#else
constexpr bool kTeardownAtExit = false;
#endif
#else
constexpr bool kTeardownAtExit = false;
#endif
}  // namespace

int main(int argc, char** argv) {
    using namespace tenfold;
    // Past a file-size limit the store's writes fail (and the game says so) instead of the process
    // being killed in the middle of a commit.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto options = client::ClientOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fputs(client::ClientOptions::usage(), error == "help" ? stdout : stderr);
        if (error == "help") return 0;
        std::fprintf(stderr, "tenfold: %s\n", error.c_str());
        return 2;
    }
    try {
        auto app = std::make_unique<client::Client>(*options);
        const int code = app->run();
        if (kTeardownAtExit || !app->mayExitWithoutTeardown()) return code;
        // Taking the game apart (a few thousand objects, the content, the window) would only slow
        // the exit of a run that keeps nothing.
        std::fflush(nullptr);
        (void)app.release();
        std::_Exit(code);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "tenfold: broken content: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenfold: %s\n", e.what());
        return 1;
    }
}
