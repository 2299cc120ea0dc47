/*
 * Reads the command line in one pass from left to right into a ServicesOptions, and holds the help
 * text and the fallback data folder. The pass stops at the first problem and puts it in
 * ParsedOptions::error; the options may then be half filled, even with the refused value, so a
 * caller has to look at error first. A repeated option replaces the earlier value, except
 * --trust-proxy, which adds to a list. No files or connections are opened here.
 */
#include "ServicesOptions.h"

#include <charconv>
#include <cstdlib>

namespace tenfold::services {
namespace {

// Accepts a decimal number only if it fills the whole text and fits Int: "80x" fails because
// parsing stops at the x, and a value too large for Int fails through ec. In the "80x" case `out`
// already holds 80, so it means nothing after a false.
template <class Int>
bool parseWhole(const std::string& text, Int& out) {
    // front() needs a character to look at, so the empty test comes first.
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string defaultDataDir() {
    // A variable set to nothing counts as unset; otherwise the folder would land at the root, as
    // /tenfold/services.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tenfold/services";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tenfold/services";
    return "tenfold-services-data";
}

std::string servicesUsage() {
    // The defaults and ranges quoted here are written out again in ServicesOptions and in the
    // checks of parseServicesOptions, so a change to one, such as 1 to 64 for --threads, has to be
    // made in each place.
    return "usage: tenfold-services [--host HOST] [--port N] [--version-number N] [--time MOMENT]\n"
           "                        [--data DIR | --store sqlite:DIR | --store postgres:CONNINFO]\n"
           "                        [--replica CONNINFO] [--pool N] [--trust-proxy ADDR] [--content DIR] "
           "[--timeout SECONDS]\n"
           "                        [--threads N] [--web DIR]\n"
           "\n"
           "The game's small web service:\n"
           "  /time.php, /time/time.php  the local time as yyyy-MM-dd-HH-mm-ss\n"
           "  /version.php               the published version number (a decimal integer)\n"
           "  /games/...                 the game services: accounts, achievements, leaderboards\n"
           "                             and saved-game slots (POST, JSON up to 64 KiB)\n"
           "\n"
           "  --host HOST          address to listen on (default 127.0.0.1)\n"
           "  --port N             port to listen on (default 8765; 0 picks a free port)\n"
           "  --version-number N   the published version number (default 1); publishing a new\n"
           "                       build means restarting the service with its number\n"
           "  --time MOMENT        serve MOMENT (yyyy-MM-dd-HH-mm-ss) instead of the local time;\n"
           "                       it moves on with the wall clock from the start of the service\n"
           "  --data DIR           the game services' store (DIR/games.sqlite); default\n"
           "                       $XDG_DATA_HOME/tenfold/services or ~/.local/share/tenfold/services\n"
           "  --store sqlite:DIR   the same as --data DIR (the default store)\n"
           "  --store postgres:CONNINFO  keep the game services on a PostgreSQL server instead\n"
           "                       (CONNINFO as libpq takes it, e.g. \"host=/run/pg dbname=tenfold\"\n"
           "                       or postgresql://user@127.0.0.1:5432/tenfold); several copies of\n"
           "                       the service may share it. The schema is made and updated on start\n"
           "  --replica CONNINFO   with a PostgreSQL store: read the shared top lists from this\n"
           "                       streaming replica\n"
           "  --trust-proxy ADDR   a balancer's address (may be given again): its connections are not\n"
           "                       held to the per-address cap, and the last X-Forwarded-For entry of\n"
           "                       its requests is the address the per-address limits count\n"
           "  --pool N             with a PostgreSQL store: connections at most (default 8, 1 to 64)\n"
           "  --threads N          requests answered at once (default 4, 1 to 64)\n"
           "  --content DIR        the game's content: its leaderboard (online.json), its\n"
           "                       achievements (achievements.json) and the limits on accounts,\n"
           "                       sessions, slots and reports (service-limits.json); default the\n"
           "                       content the service was built with\n"
           "  --timeout SECONDS    how long a request may take to arrive, a reply to be taken and a\n"
           "                       kept-alive connection to sit idle (default 5, from 0.1 to 60)\n"
           "  --web DIR            also serve the game's page from DIR (scripts/web build makes it\n"
           "                       in build/web): / is the game in the browser\n"
           "  --help               this text\n"
           "\n"
           "Requests are bounded: 8 KiB and 64 headers a head, 64 KiB a body, 32 connections from one\n"
           "address, 512 in all (a further one closes the connection that has waited longest). Prints\n"
           "\"listening on http://HOST:PORT\" when ready; SIGTERM or SIGINT stop it at once.\n";
}

ParsedOptions parseServicesOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ServicesOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help does not end the pass: a bad option after it is still reported as an error.
            o.help = true;
            continue;
        }
        // Names are checked before values, so an unknown last option is called unknown rather than
        // short of a value. Each name listed here needs its own branch below: the final else takes
        // whatever is left as --time.
        if (arg != "--host" && arg != "--port" && arg != "--version-number" && arg != "--time" &&
            arg != "--data" && arg != "--content" && arg != "--timeout" && arg != "--store" &&
            arg != "--replica" && arg != "--pool" && arg != "--trust-proxy" && arg != "--web" &&
            arg != "--threads") {
            parsed.error = "unknown option: " + arg;
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = arg + " needs a value";
            return parsed;
        }
        // The next argument is taken whatever it looks like, so "--host --help" sets the host to
        // --help. Moving i on here keeps the loop from reading the value as an option.
        const std::string& value = args[++i];
        if (arg == "--web") {
            if (value.empty()) parsed.error = "--web needs the folder of the built page";
            o.webDir = value;
        } else if (arg == "--host") {
            if (value.empty()) parsed.error = "--host needs a host name or address";
            o.host = value;
        } else if (arg == "--port") {
            // An int holds more than a port can, so 70000 parses and is then refused by the range.
            if (!parseWhole(value, o.port) || o.port < 0 || o.port > 65535)
                parsed.error = "--port must be a whole number from 0 to 65535: " + value;
        } else if (arg == "--version-number") {
            // The type is the range check: 2147483648 does not fit 32 bits and fails, while
            // negative numbers pass.
            if (!parseWhole(value, o.versionNumber))
                parsed.error = "--version-number must be a 32-bit whole number: " + value;
        } else if (arg == "--data") {
            if (value.empty()) parsed.error = "--data needs a folder";
            o.dataDir = value;
        } else if (arg == "--store") {
            // rfind with position 0 tests only the start of the text. The size test asks for
            // something after the prefix, whose length 7 is also where the folder begins:
            // sqlite:/srv/x gives /srv/x.
            if (value.rfind("sqlite:", 0) == 0 && value.size() > 7) {
                o.dataDir = value.substr(7);
                // A non-empty postgres selects the PostgreSQL store, so it is cleared to let a
                // later sqlite: undo an earlier postgres:.
                o.postgres.clear();
            } else if (value.rfind("postgres:", 0) == 0 && value.size() > 9) {
                o.postgres = value.substr(9);
            } else {
                parsed.error = "--store must be sqlite:DIR or postgres:CONNINFO: " + value;
            }
        } else if (arg == "--replica") {
            if (value.empty()) parsed.error = "--replica needs a connection";
            o.replica = value;
        } else if (arg == "--trust-proxy") {
            if (value.empty()) parsed.error = "--trust-proxy needs an address";
            o.trustedProxies.push_back(value);
        } else if (arg == "--pool") {
            if (!parseWhole(value, o.poolSize) || o.poolSize < 1 || o.poolSize > 64)
                parsed.error = "--pool must be a whole number from 1 to 64: " + value;
        } else if (arg == "--threads") {
            if (!parseWhole(value, o.handlerThreads) || o.handlerThreads < 1 || o.handlerThreads > 64)
                parsed.error = "--threads must be a whole number from 1 to 64: " + value;
        } else if (arg == "--content") {
            if (value.empty()) parsed.error = "--content needs a folder";
            o.contentDir = value;
        } else if (arg == "--timeout") {
            double seconds = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // Written as a negated range so that NaN, which from_chars can produce from text, is
            // refused too: both comparisons with it are false.
            if (ec != std::errc() || ptr != value.data() + value.size() || !(seconds >= 0.1 && seconds <= 60))
                parsed.error = "--timeout must be seconds from 0.1 to 60: " + value;
            o.timeoutSeconds = seconds;
        } else {
            o.fixedTime = DateTime::parseServiceText(value);
            if (!o.fixedTime) parsed.error = "--time must be a moment yyyy-MM-dd-HH-mm-ss: " + value;
        }
        // The branches report through error, so this single test ends the pass after whichever one
        // failed.
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

}  // namespace tenfold::services
