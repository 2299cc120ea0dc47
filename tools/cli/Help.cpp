/*
 * Builds the help texts from the tables of commands and global options, so a new row in either
 * shows up in the general help with no change here. The functions return strings and print
 * nothing. The lists of commands, formulas and options all go through one helper for their layout,
 * and the usage lines come from usageLine, so the general help and a command's own help word them
 * alike.
 */
#include "cli/Help.h"

namespace tenfold::cli {
namespace {

constexpr const char* kIndent = "  ";
constexpr const char* kSummaryIndent = "      ";

std::string entry(const std::string& usage, std::string_view summary) {
    return kIndent + usage + "\n" + kSummaryIndent + std::string(summary) + "\n";
}

// "tenfold-cli [--profile DIR] [--content DIR] [--json] " with the options the command reads.
std::string prefix(const Command& command) {
    // The result ends in a space on purpose: callers append the usage line to it directly.
    std::string p = "tenfold-cli ";
    if (command.readsProfile) p += "[--profile DIR] ";
    if (command.readsContent) p += "[--content DIR] ";
    if (command.readsLanguage) p += "[--lang en|ru] ";
    return p + "[--json] ";
}

// A command with formulas gets one entry for each formula and none for its own summary, which is
// why the help of a single command writes that summary above the entries itself.
std::string entries(const Command& command) {
    std::string text;
    if (command.formulas.empty()) return entry(usageLine(command), command.summary);
    for (const Formula& f : command.formulas) text += entry(usageLine(command, f), f.summary);
    return text;
}

}  // namespace

std::string helpText() {
    std::string text =
        "usage: tenfold-cli [--profile DIR] [--content DIR] [--services URL] [--lang en|ru] [--json] COMMAND "
        "[ARGS]\n"
        "       tenfold-cli COMMAND --help\n"
        "\n"
        "Runs the game's own scenes and rules without a window.\n"
        "\n"
        "commands:\n";
    for (const Command& c : commandTable()) text += entries(c);
    text += "\noptions (before the command):\n";
    for (const GlobalOption& o : globalOptions()) text += entry(std::string(o.usage), o.summary);
    text += "\nBad arguments exit with 2 and a one-line message.\n";
    return text;
}

std::string helpText(const Command& command) {
    std::string text = "usage: " + prefix(command) + usageLine(command) + "\n\n";
    if (command.formulas.empty()) return text + std::string(command.summary) + "\n";
    return text + std::string(command.summary) + ":\n" + entries(command);
}

std::string helpText(const Command& command, const Formula& formula) {
    return "usage: " + prefix(command) + usageLine(command, formula) + "\n\n" + std::string(formula.summary) +
           "\n";
}

}  // namespace tenfold::cli
