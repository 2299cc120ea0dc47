/*
 * Takes a command line from raw words to an exit code. The words are parsed into options, the
 * command and perhaps its formula are found in the command table, and the remaining words are read
 * against the usage text of that entry. Each failed step returns at once through fail, so a
 * command's function starts only after every check has passed.
 */
#include "cli/Driver.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/CommandTable.h"
#include "cli/Help.h"
#include "cli/Options.h"
#include "cli/Usage.h"
#include "platform/Quoted.h"

namespace tenfold::cli {
namespace {

int printVersion(const Options& opts) {
    if (opts.json)
        printJson(nlohmann::json{{"version", TENFOLD_VERSION}}.dump());
    else
        std::printf("tenfold-cli %s\n", TENFOLD_VERSION);
    return 0;
}

int printHelp(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace

int runDriver(const std::vector<std::string>& args) {
    Options opts;
    std::string error;
    if (!opts.parse(args, error)) return fail(error + " (try --help)");
    const Command* command = nullptr;
    if (!opts.command.empty()) {
        command = findCommand(opts.command);
        if (!command)
            return fail("unknown command " + quoteInput(opts.command) + "; the commands are " +
                        commandNames() + " (try --help)");
    }
    // A command typed beside --version has already been looked up, so an unknown one is reported
    // as unknown before this refusal is reached.
    if (opts.version) return command ? fail("--version takes no command") : printVersion(opts);
    if (!command)
        return opts.help ? printHelp(helpText())
                         : fail("name a command: " + commandNames() + " (try --help)");
    const std::string name(command->name);

    // A copy, because the formula's name is removed from it below while opts goes on to the
    // command with its own list unchanged.
    std::vector<std::string> words = opts.rest;
    const Formula* formula = nullptr;
    if (!command->formulas.empty()) {
        if (words.empty())
            return opts.help ? printHelp(helpText(*command))
                             : fail(name + " needs a formula: " + formulaNames(*command) + " (try " + name +
                                    " --help)");
        formula = findFormula(*command, words.front());
        if (!formula)
            return fail("unknown formula " + quoteInput(words.front()) + "; the formulas of " + name +
                        " are " + formulaNames(*command));
        words.erase(words.begin());
    }
    // Stands after the formula lookup so that help can be about one formula, and before the checks
    // below so that it works without the required arguments.
    if (opts.help) return printHelp(formula ? helpText(*command, *formula) : helpText(*command));

    if (!opts.profile.empty() && !command->readsProfile)
        return fail(name + " reads no profile: leave out --profile");
    if (!opts.content.empty() && !command->readsContent)
        return fail(name + " reads no content: leave out --content");
    if (opts.language && !command->readsLanguage) return fail(name + " starts no game: leave out --lang");
    if (opts.sceneGiven && !command->readsScene) return fail(name + " chooses no scene: leave out --scene");
    if (!opts.services.empty() && !command->readsServices)
        return fail(name + " asks no services: leave out --services");
    // Catches an option that the command does accept but that was typed after it, and shows the
    // right order. Without this the word would go on to the usage check.
    for (const std::string& word : words)
        if ((word == "--profile" && command->readsProfile) ||
            (word == "--content" && command->readsContent) || (word == "--lang" && command->readsLanguage))
            return fail(word + " goes before the command: tenfold-cli " + word +
                        (word == "--lang" ? " en|ru " : " DIR ") + name + " ...");
    const std::string usage = formula ? usageLine(*command, *formula) : usageLine(*command);
    const auto parsed = Usage(formula ? formula->arguments : command->arguments).read(words, error);
    if (!parsed) return fail(error + " (usage: tenfold-cli " + usage + ")");
    // A command with formulas has returned by now or has one chosen, so the null function of calc
    // is not called.
    return formula ? formula->run(opts, *parsed) : command->run(opts, *parsed);
}

}  // namespace tenfold::cli
