// Command-line options shared by every sub-command, and the table of sub-commands.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tenfold::cli {

struct Options {
    bool help = false;
    bool version = false;
    bool json = false;
    std::string profile;  // empty: the default profile folder
    std::string content;  // empty: the built-in content folder
    std::string command;
    std::vector<std::string> rest;  // the command's own words

    bool parse(const std::vector<std::string>& args, std::string& error);

    // Reads "--name VALUE" pairs and flags out of `rest`; what is left stays positional.
    struct Parsed {
        std::map<std::string, std::string> values;
        std::vector<std::string> flags;
        std::vector<std::string> positional;
        bool has(const std::string& flag) const;
    };
    std::optional<Parsed> parseRest(const std::vector<std::string>& valueNames,
                                    const std::vector<std::string>& flagNames, std::string& error) const;
};

struct Command {
    std::string name;
    std::function<int(const Options&)> run;
};

const Command* findCommand(const std::string& name);

// A one-line error on stderr and exit code 2.
int fail(const std::string& message);
void printJson(const std::string& text);

}  // namespace tenfold::cli
