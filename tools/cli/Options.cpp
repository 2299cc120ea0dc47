#include "cli/Options.h"

#include <algorithm>
#include <cstdio>

namespace tenfold::cli {

bool Options::parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!command.empty()) {
            if (a == "--json")
                json = true;
            else if (a == "--help")
                help = true;
            else
                rest.push_back(a);
            continue;
        }
        if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--version")
            version = true;
        else if (a == "--json")
            json = true;
        else if (a == "--profile" || a == "--content") {
            if (i + 1 >= args.size()) {
                error = a + " needs a folder";
                return false;
            }
            (a == "--profile" ? profile : content) = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option '" + a + "' (try --help)";
            return false;
        } else {
            command = a;
        }
    }
    return true;
}

bool Options::Parsed::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<Options::Parsed> Options::parseRest(const std::vector<std::string>& valueNames,
                                                  const std::vector<std::string>& flagNames,
                                                  std::string& error) const {
    Parsed p;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            const std::string name = a.substr(2);
            if (std::find(valueNames.begin(), valueNames.end(), name) != valueNames.end()) {
                if (i + 1 >= rest.size()) {
                    error = a + " needs a value";
                    return std::nullopt;
                }
                p.values[name] = rest[++i];
            } else if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                p.flags.push_back(name);
            } else {
                error = "unknown option '" + a + "'";
                return std::nullopt;
            }
        } else {
            p.positional.push_back(a);
        }
    }
    return p;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tenfold-cli: %s\n", message.c_str());
    return 2;
}

void printJson(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

}  // namespace tenfold::cli
