// tenfold: the desktop client.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Client.h"
#include "core/ContentError.h"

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
        client::Client app(*options);
        return app.run();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "tenfold: broken content: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenfold: %s\n", e.what());
        return 1;
    }
}
