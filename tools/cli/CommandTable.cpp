/*
 * Keeps the commands, the calc formulas and the global options in constant tables and answers
 * lookups and text requests from them. The driver finds a command here, then a formula among that
 * command's own, and uses the flags of the entry to refuse options the command does not read. The
 * arguments text of an entry is both shown as usage and used to check the typed words, so the two
 * cannot drift apart. The tables live as long as the program, which is why pointers and spans into
 * them can be handed out freely.
 */
#include "cli/CommandTable.h"

#include "cli/Commands.h"

namespace tenfold::cli {
namespace {

// Each arguments text is also a contract with the function beside it. The functions read an option
// outside brackets with at(), which throws when the key is missing, and test a bracketed one with
// count() first. In hero-price, for example, start-price is required while cap falls back to 600.
// Renaming an option or moving a bracket here therefore needs the same change in the function. The
// array has to stand above kCommands, whose calc entry refers to it.
const Formula kFormulas[] = {
    {"notation", "VALUE", "the suffix text of a decimal value: {\"text\": \"12.3k\"}", calcNotation},
    {"enemy-hp", "LEVEL", "the HP of an ordinary enemy and of the boss of a level: {\"normal\", \"boss\"}",
     calcEnemyHp},
    {"drop-silver",
     "--enemy-hp N [--slot11-level L] [--artifact6 L] [--artifact12 L] [--achievement1 L] "
     "[--achievement2 L] [--vip L] [--gnome] [--money-bonus]",
     "the silver a kill of that HP drops with those levels and boosts: {\"silver\"}", calcDropSilver},
    {"offline", "--level L --mob M --dps D --seconds T",
     "offline progress with neutral multipliers: {\"level\", \"mob\", \"kills\", \"silver\"}",
     runCalcOffline},
    {"time-skip", "--level L --mob M --dps D", "the four-hour time skip, same output as offline",
     runCalcTimeSkip},
    {"hero-price", "--start-price P --level L --step S [--cap C] [--artifact0 A]",
     "the silver price of the next purchase of a hero at level L with the selector at step S (1, 10, 25 "
     "or 100), cap C (600 unless given) and the first artifact at level A: {\"price\"}",
     calcHeroPrice},
    {"achievement", "--index I --value V",
     "the level achievement I stands at for the statistic V (a decimal text of any size): {\"level\"}",
     runCalcAchievement},
    {"artifact-price", "--artifact I --level L --step S [--cap C] [--level-now N]",
     "the price of one press of an artifact's row buying level L at step S (1, 10, 25, 100), the "
     "artifact at level N (L - 1 unless given) with cap C (its own unless given): {\"price\"}",
     calcArtifactPrice},
    {"boss", "--level L [--artifact3 N] [--kills K]",
     "the daily boss's HP at level L with artifact 3 at level N, and the gold price of the next attempt "
     "after K attempts today: {\"hp\", \"price\"}",
     calcBoss},
    {"rarity", "--rarity R",
     "the price and currency of raising a hero from rarity R by one: {\"price\", \"currency\": \"gold\", "
     "\"ether\" or \"none\"}",
     calcRarity},
    {"chest", "--lvl-max-have K --draw C",
     "the roster slot a hero chest gives for the best level K (none for a missing one) and the draw C in "
     "0..99: {\"slot\"}",
     calcChest},
    {"shards", "--draw D --price-shards P",
     "the shards one chest adds for the draw D in 0..99 to a hero needing P for a set: {\"shards\"}",
     calcShards},
    {"map-doors", "--block B --lvl-max M",
     "the ten doors of the floor map's block B with the best level M: {\"doors\": [{\"number\", \"open\"}, "
     "...]}",
     calcMapDoors},
    {"map-level", "--text TEXT --lvl-max M",
     "the level a text typed on the floor map starts with the stored best level M, null when it is refused: "
     "{\"level\"}",
     calcMapLevel},
    {"vip", "--ether-converted E",
     "the VIP level the ether E converted this month reaches and the ether that level's slider counts to: "
     "{\"level\", \"need\"}",
     calcVip},
    {"exchange", "--ether E --gold G --converted C --vip L --amount TEXT",
     "one exchange of the typed amount TEXT of ether for gold at VIP level L, as the exchange panel makes "
     "it: {\"ether\", \"gold\", \"converted\", \"vip\", \"exchanged\"} (nothing changes for a refused "
     "amount or too little ether)",
     calcExchange},
};

// runInspect takes the options alone, while a table entry needs the two-parameter CommandRun
// signature. This wrapper bridges the two and drops the arguments, of which inspect has none.
int inspect(const Options& opts, const Arguments&) {
    return runInspect(opts);
}

// Entries are filled by position, so the order has to follow the fields of Command: the two flags
// before the function are profile and content, the three after the formulas are language, scene
// and services. For fight, the ending true, false, true means it takes --lang and --services but
// refuses --scene. Trailing flags left out stay false, and the empty braces are needed to reach
// them. An entry needs either a function or formulas: calc has a null function because the driver
// runs the chosen formula instead. Its flags cover all its formulas, so --content is accepted even
// for those that ignore it.
const Command kCommands[] = {
    {"demo",
     "[--seconds S]",
     "a few seconds of engine frames (3 unless given), to see that everything works",
     false,
     false,
     runDemo,
     {}},
    {"run",
     "SCENARIO.jsonl [--seed N]",
     "plays a scenario file from the start of the game (the loader, or the main game with --scene main), "
     "then quits as a player does",
     true,
     true,
     runScenario,
     {},
     true,
     true,
     true},
    {"state",
     "",
     "starts the game, lets it load and count the time away (2 s), prints the state as JSON and quits "
     "as a player does",
     true,
     true,
     runState,
     {},
     true,
     true,
     true},
    {"inspect",
     "",
     "prints a profile's save catalogue (the player's own unless --profile DIR) in plain words without "
     "starting the game or writing anything, flagging what the load would refuse, and lists its backups",
     true,
     true,
     inspect,
     {}},
    {"restore",
     "[--backup NAME]",
     "puts the newest good backup of a profile (or the one named) in the place of its store, keeping "
     "the store it replaces beside it under a dated name",
     true,
     false,
     runRestore,
     {}},
    {"fight",
     "[--seconds S] [--taps T] [--seed N]",
     "the main scene for S seconds (60 unless given) with T taps a second (5 unless given); prints "
     "the fight, purse and damage",
     true,
     true,
     runFight,
     {},
     true,
     false,
     true},
    {"export",
     "",
     "prints the whole save of a profile (the player's own unless --profile DIR) as one line of text, "
     "versioned and with a checksum, without starting the game",
     true,
     true,
     runExport,
     {}},
    {"import",
     "FILE",
     "puts the save text in FILE in the place of a profile's game, keeping a backup of the game it "
     "replaces; a damaged text, an unknown version or a newer build's text is refused with the reason "
     "(exit code 1) and nothing changes",
     true,
     true,
     runImport,
     {}},
    {"autoplay",
     "--hours H [--policy NAME] [--seed N] [--csv FILE] [--plot FILE]",
     "a simulated player (policy active, the default, or idle) plays H hours through the game's buttons as "
     "fast as the machine allows, with a progress bar on stderr; writes the curves as CSV and as a PNG "
     "plot and prints when each milestone was reached",
     true,
     true,
     runAutoplay,
     {}},
    {"calc", "FORMULA ...", "the game's formulas on their own, printed as JSON", false, true, nullptr,
     kFormulas},
};

// These entries are text only and switch nothing on. Whether a command accepts --profile,
// --content, --lang, --scene or --services is decided by its flags in kCommands, so a change there
// may call for new wording here.
const GlobalOption kGlobalOptions[] = {
    {"--profile DIR",
     "the profile folder whose store the game uses; without it the game runs on a store in memory "
     "and writes nothing"},
    {"--content DIR", "the folder of authored content, instead of the built-in one"},
    {"--lang en|ru",
     "the language of the game for this run (English or Russian), over the language chosen in the "
     "settings and the system's (LC_ALL, LC_MESSAGES, LANG); nothing is stored"},
    {"--scene main|loader",
     "the scene run and state start in: the loader (as the client starts, which opens the tutorial on a "
     "first start) unless main is given"},
    {"--services URL",
     "ask the time and version services at URL (http://HOST:PORT) over the real network, instead of "
     "the scenario's own answers"},
    {"--json", "JSON in place of plain words (may also follow the command)"},
    {"--help", "this text; after a command, that command's usage"},
    {"--version", "the version"},
};

}  // namespace

// The span views the table itself, in the order written above, and copies nothing.
std::span<const Command> commandTable() {
    return kCommands;
}

std::span<const GlobalOption> globalOptions() {
    return kGlobalOptions;
}

// The name must match exactly, case included, so a shortened word such as "auto" finds nothing.
// The result is null for an unknown name, and callers have to test it before use.
const Command* findCommand(std::string_view name) {
    // The loop variable is a reference on purpose: the address of a copy would dangle once the
    // function returned.
    for (const Command& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// Searches only the formulas of the given command. For a command without formulas the span is
// empty, the loop does not run and the result is null, the same as for an unknown name.
const Formula* findFormula(const Command& command, std::string_view name) {
    for (const Formula& f : command.formulas)
        if (f.name == name) return &f;
    return nullptr;
}

// The space is added only when arguments follow, so state gives just "state" with no trailing
// blank.
std::string usageLine(const Command& command) {
    std::string line(command.name);
    if (!command.arguments.empty()) line += " " + std::string(command.arguments);
    return line;
}

// Puts the command's name before the formula's, as they are typed: the vip formula gives "calc vip
// --ether-converted E".
std::string usageLine(const Command& command, const Formula& formula) {
    std::string line = std::string(command.name) + " " + std::string(formula.name);
    if (!formula.arguments.empty()) line += " " + std::string(formula.arguments);
    return line;
}

std::string commandNames() {
    std::string names;
    // The separator goes before every name but the first, which is recognised by the text still
    // being empty.
    for (const Command& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

// Gives an empty text for a command without formulas. The driver calls it only after it has seen
// that the command has some.
std::string formulaNames(const Command& command) {
    std::string names;
    for (const Formula& f : command.formulas) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

}  // namespace tenfold::cli
