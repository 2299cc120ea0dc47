/*
 * Parses the words of a command line, answers the help and version requests itself and otherwise
 * looks the command up in the command table. The parsed options are the only state passed between
 * these steps. Bad input is reported on stderr with exit code 2.
 */
#include "cli/Commands.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Demo.h"
#include "cli/Options.h"

namespace tenfold::cli {
namespace {

constexpr const char* kUsage =
    "usage: tenfold-cli [--profile DIR] [--content DIR] [--json] COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  demo [--seconds S]          run a few seconds of the game headless and print what happened\n"
    "  calc notation VALUE         the suffix text of a decimal value\n"
    "\n"
    "options:\n"
    "  --help                      this text\n"
    "  --version                   the version\n"
    "  --json                      print JSON\n";

}  // namespace

int run(const std::vector<std::string>& args) {
    Options opts;
    std::string error;
    if (!opts.parse(args, error)) {
        std::fprintf(stderr, "tenfold-cli: %s\n", error.c_str());
        return 2;
    }
    // Help is tested before the version, so it wins when both are given. Asked-for help goes to
    // stdout with code 0; a call without a command prints the same text to stderr with code 2.
    if (opts.help || (opts.command.empty() && !opts.version)) {
        std::fputs(kUsage, opts.help ? stdout : stderr);
        return opts.help ? 0 : 2;
    }
    if (opts.version) {
        if (opts.json)
            std::printf("%s\n", nlohmann::json{{"version", TENFOLD_VERSION}}.dump().c_str());
        else
            std::printf("tenfold-cli %s\n", TENFOLD_VERSION);
        return 0;
    }
    const Command* cmd = findCommand(opts.command);
    if (!cmd) {
        std::fprintf(stderr, "tenfold-cli: unknown command '%s' (try --help)\n", opts.command.c_str());
        return 2;
    }
    return cmd->run(opts);
}

}  // namespace tenfold::cli
