// The global options of tenfold-cli, which come before the command (--json and --help may also
// follow it), and the command's own words, left for its usage line to read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tenfold::cli {

struct Options {
    bool help = false;
    bool version = false;
    bool json = false;
    std::string profile;          // empty: the game runs on a store in memory
    std::string content;          // empty: the built-in content folder
    std::string services;         // empty: the scenario's own answers; else the URL of the services to ask
    std::optional<int> language;  // --lang en|ru: the run's language, over the stored choice
    bool mainScene = false;       // --scene main: start in the main game instead of the loader
    bool sceneGiven = false;
    std::string command;
    std::vector<std::string> rest;  // the command's own words

    bool parse(const std::vector<std::string>& args, std::string& error);
    // The scene the game starts in: the loader (0), as the client does, or the main game (1).
    int startScene() const { return mainScene ? 1 : 0; }
};

// A one-line error on stderr and exit code 2.
int fail(const std::string& message, int code = 2);
void printJson(const std::string& text);

}  // namespace tenfold::cli
