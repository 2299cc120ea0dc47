#include <vector>

#include "cli/Demo.h"
#include "cli/Options.h"

namespace tenfold::cli {

int runCalc(const Options& opts);
int runScenario(const Options& opts);
int runState(const Options& opts);
int runFight(const Options& opts);
int runInspect(const Options& opts);

const Command* findCommand(const std::string& name) {
    static const std::vector<Command> kCommands = {
        {"demo", runDemo},   {"calc", runCalc},   {"run", runScenario},
        {"state", runState}, {"fight", runFight}, {"inspect", runInspect},
    };
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace tenfold::cli
