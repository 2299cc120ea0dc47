/*
 * Sorts a command line into global options, one command word and the words left for that command,
 * in a single pass from left to right. Parsing stops at the first fault with a reason in `error`,
 * and fields set before it keep their values. The helpers at the end are the output side: errors
 * go to stderr with an exit code, results to stdout.
 */
#include "cli/Options.h"
#include "platform/Quoted.h"

#include <cstdio>

#include "localization/LanguageCodes.h"

namespace tenfold::cli {

bool Options::parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Once the command is known, only --json, --help and -h are still taken here. "--json run
        // a.jsonl --seed 5" gives the command "run" and leaves "a.jsonl", "--seed" and "5" in
        // `rest`.
        if (!command.empty()) {
            if (a == "--json")
                json = true;
            else if (a == "--help" || a == "-h")
                help = true;
            else
                rest.push_back(a);
            continue;
        }
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--profile" || a == "--content" || a == "--services") {
            std::string& value = a == "--profile" ? profile : a == "--content" ? content : services;
            // A non-empty value doubles as the mark that the option was given, so an empty one has
            // to be refused below.
            if (!value.empty()) {
                error = a + " is given twice";
                return false;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + (a == "--services" ? " needs a URL" : " needs a folder");
                return false;
            }
            value = args[++i];
        } else if (a == "--lang") {
            if (language) {
                error = "--lang is given twice";
                return false;
            }
            // A missing word and an unknown code both end as nullopt and share one message.
            language = i + 1 < args.size() ? languageOfCode(args[i + 1]) : std::nullopt;
            if (!language) {
                error = "--lang needs en or ru";
                return false;
            }
            ++i;
        } else if (a == "--scene") {
            if (sceneGiven) {
                error = "--scene is given twice";
                return false;
            }
            const std::string which = i + 1 < args.size() ? args[i + 1] : "";
            if (which != "main" && which != "loader") {
                error = "--scene needs main or loader";
                return false;
            }
            // `--scene loader` leaves mainScene false, so this flag is what catches a second
            // --scene.
            sceneGiven = true;
            mainScene = which == "main";
            ++i;
        } else if (a.rfind("-", 0) == 0) {
            error = "unknown option " + quoteInput(a);
            return false;
        } else {
            command = a;
        }
    }
    return true;
}

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "tenfold-cli: %s\n", message.c_str());
    return code;
}

void printJson(const std::string& text) {
    std::printf("%s\n", text.c_str());
}

}  // namespace tenfold::cli
