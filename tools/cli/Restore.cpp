// `restore [--backup NAME]`: puts a backup of a profile in the place of its store, without starting
// the game. The store it replaces is kept beside it under a dated name, so nothing is lost.
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/ProfileLock.h"
#include "platform/ProfileStore.h"
#include "platform/Quoted.h"

namespace tenfold::cli {

int runRestore(const Options& opts, const Arguments& args) {
    std::string error;
    auto profile = Profile::open(opts.profile, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!profile) return fail(error);
    // A running game would save its own progress over the backup put in its place.
    const auto lock = ProfileLock::acquire(profile->folder(), error);
    if (!lock) return fail(error);
    ProfileStore store(*profile);
    const auto backups = store.backups().list(true);
    const BackupInfo* chosen = nullptr;
    if (args.values.count("backup")) {
        const std::string& name = args.values.at("backup");
        for (const auto& b : backups)
            if (b.name == name) chosen = &b;
        if (!chosen) return fail("no backup named " + quoteInput(name) + " in " + store.backups().folder());
        if (!chosen->check.ok()) return fail(chosen->check.message);
    } else {
        for (const auto& b : backups)
            if (!chosen && b.check.ok()) chosen = &b;
        if (!chosen) return fail("no backup in " + store.backups().folder() + " passes its check");
    }
    StoreRecovery done;
    if (!store.restore(*chosen, SystemDeviceClock().now(), done, error)) return fail(error);
    const std::string moment = chosen->moment ? chosen->moment->toStoredText() : "";
    if (opts.json) {
        printJson(
            nlohmann::json{{"restored", chosen->name}, {"moment", moment}, {"keptAs", done.keptAs}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
        std::printf("restored %s (taken %s) as %s\n", chosen->name.c_str(), moment.c_str(),
                    store.storePath().c_str());
        if (!done.keptAs.empty()) std::printf("the store it replaces is kept as %s\n", done.keptAs.c_str());
    }
    return 0;
}

}  // namespace tenfold::cli
