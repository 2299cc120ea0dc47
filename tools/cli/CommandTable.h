// Every command of tenfold-cli in one table: its usage line, what it does and what it runs. The
// help text and the argument check both come from here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "cli/Usage.h"

namespace tenfold::cli {

using CommandRun = int (*)(const Options&, const Arguments&);

// One of the formulas of `calc`.
struct Formula {
    std::string_view name;
    std::string_view arguments;  // the usage line after the name
    std::string_view summary;
    CommandRun run;
};

struct Command {
    std::string_view name;
    std::string_view arguments;  // the usage line after the name
    std::string_view summary;
    bool readsProfile = false;
    bool readsContent = false;
    CommandRun run = nullptr;           // null for a command of formulas
    std::span<const Formula> formulas;  // its first word names one
    bool readsLanguage = false;         // it starts the game, which --lang puts in a language
    bool readsScene = false;            // it starts at the loader unless --scene main
    bool readsServices = false;         // it plays the game, which may ask real services
};

struct GlobalOption {
    std::string_view usage;
    std::string_view summary;
};

std::span<const Command> commandTable();
std::span<const GlobalOption> globalOptions();
const Command* findCommand(std::string_view name);
const Formula* findFormula(const Command& command, std::string_view name);

// "fight [--seconds S] ...", "calc notation VALUE".
std::string usageLine(const Command& command);
std::string usageLine(const Command& command, const Formula& formula);
// "demo, run, state" or "notation, enemy-hp, ...".
std::string commandNames();
std::string formulaNames(const Command& command);

}  // namespace tenfold::cli
