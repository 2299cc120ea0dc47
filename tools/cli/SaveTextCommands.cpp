// `export` and `import FILE`: the whole save of a profile as one line of text, and a line of text
// put in the place of a profile's game, as the settings' comfort page does in the game. Neither
// starts the game. The import refuses a damaged text, an unknown version or a newer build's text
// with the reason and changes nothing; otherwise it keeps a backup of the game it replaces.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/Commands.h"
#include "comfort/SaveText.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "core/NumberDisplay.h"
#include "platform/DateTime.h"
#include "platform/Profile.h"
#include "platform/ProfileLock.h"
#include "platform/ProfileStore.h"
#include "platform/Quoted.h"
#include "platform/SqlitePrefStore.h"
#include "scenes/GameModules.h"

namespace tenfold::cli {
namespace {

// Turns a ContentError into a reason in `error` and an empty result; other exceptions pass through
// to the caller.
std::optional<GameContent> loadContent(const Options& opts, std::string& error) {
    try {
        return loadGameContent(opts.content.empty() ? TENFOLD_CONTENT_DIR : opts.content);
    } catch (const ContentError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Used by the export, which reads the store file by its path; the import goes through
// Profile::open instead. The result may be empty, and the caller has to check for that.
std::string profileFolder(const Options& opts) {
    return opts.profile.empty() ? defaultProfileDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                : opts.profile;
}

// Damaged leaves the switch instead of returning in it, so the last line also answers for a value
// outside the three cases.
const char* reasonName(SaveTextRefusal::Reason reason) {
    switch (reason) {
        case SaveTextRefusal::Reason::UnknownVersion:
            return "unknown version";
        case SaveTextRefusal::Reason::NewerBuild:
            return "newer build";
        case SaveTextRefusal::Reason::Damaged:
            break;
    }
    return "damaged";
}

// An ordered_json keeps the fields in the order written here, where a plain json object would sort
// them by key. The purse becomes an object with each amount as text, not as a JSON number.
nlohmann::ordered_json previewJson(const SavePreview& p) {
    nlohmann::ordered_json purse = nlohmann::ordered_json::object();
    for (const auto& [name, amount] : p.purse) purse[name] = amount.toString();
    return {{"lvl", p.lvl}, {"lvlMax", p.lvlMax}, {"purse", purse}, {"heroesHired", p.heroesHired}};
}

}  // namespace

// Takes no profile lock, unlike the import, and opens the store through openForReading. Each
// failure it reports itself ends with exit code 2.
int runExport(const Options& opts, const Arguments&) {
    const std::string folder = profileFolder(opts);
    if (folder.empty()) return fail("no profile folder: give --profile DIR");
    const std::string path = folder + "/" + Profile::kStoreFileName;
    std::error_code ec;
    // Passing an error_code makes a failed lookup count as "no saved game" instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no saved game at " + path);
    std::string error;
    const auto content = loadContent(opts, error);
    if (!content) return fail(error);
    StoreFault fault;
    auto store = SqlitePrefStore::openForReading(path, fault);
    if (!store) return fail(fault.message);
    const std::string text =
        writeSaveText(*store, buildSaveCatalog(*content, nullptr), content->guard, TENFOLD_VERSION);
    if (opts.json)
        printJson(nlohmann::json{{"text", text}}.dump());
    else
        std::printf("%s\n", text.c_str());
    return 0;
}

// The order matters: the text is read and checked first, and only then is the profile opened,
// locked, backed up and replaced. A refused text ends with 1, the failures that go through fail()
// with 2.
int runImport(const Options& opts, const Arguments& args) {
    const std::string& file = args.positional.at(0);
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read " + quoteInput(file));
    // At most 2 MiB (2 << 20 = 2097152 bytes) is read. A shorter file ends the read early, and the
    // resize below cuts the buffer to the bytes that arrived; anything past the limit is not read.
    std::string text(2u << 20, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));

    std::string error;
    const auto content = loadContent(opts, error);
    if (!content) return fail(error);
    // One catalog serves both steps, so the save is written with the same catalog its text was
    // read with.
    const SaveCatalog catalog = buildSaveCatalog(*content, nullptr);
    const SaveTextRead read = readSaveText(text, catalog, TENFOLD_VERSION);
    // Leaves before the profile is opened, which is how a refusal keeps the player's game
    // untouched.
    if (!read.save) {
        if (opts.json)
            printJson(nlohmann::json{{"imported", false},
                                     {"refused", reasonName(read.refusal.reason)},
                                     {"reason", read.refusal.detail}}
                          .dump());
        else
            std::fprintf(stderr, "tenfold-cli: not imported (%s): %s\n", reasonName(read.refusal.reason),
                         read.refusal.detail.c_str());
        return 1;
    }

    auto profile = Profile::open(opts.profile, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!profile) return fail(error);
    // A running game would save its own progress over the imported one.
    const auto lock = ProfileLock::acquire(profile->folder(), error);
    // `lock` stays in scope until the function returns, so it covers the backup, the replacement
    // and the commit.
    if (!lock) return fail(error);
    ProfileStore profileStore(*profile);
    const DateTime now = SystemDeviceClock().now();
    StoreRecovery recovery;
    StoreFault fault;
    auto store = profileStore.open(now, recovery, fault);
    if (!store) return fail(fault.message);
    std::string backup;
    // An empty store has no game to keep. `backup` then stays empty, which drops the last printed
    // line and gives "" in the JSON.
    if (store->size() > 0) {
        if (!profileStore.backups().take(*store, now, error))
            return fail("the game it would replace cannot be kept as a backup: " + error);
        // The first entry is taken as the backup just made, so this relies on list() putting the
        // newest one first.
        const auto kept = profileStore.backups().list(false);
        if (!kept.empty()) backup = kept.front().name;
    }
    replaceSave(*store, catalog, content->guard, *read.save);
    // A failed commit skips the flush, and either failure ends the command with the store's own
    // message. The backup has been taken by then.
    if (!store->commit() || !store->flush())
        return fail("the save could not be written: " + store->failure().message);

    const SavePreview& p = read.save->preview;
    if (opts.json) {
        // The import is already written here. The replace handler keeps a name with invalid UTF-8
        // from making dump() throw and a finished import from looking like a failed one.
        printJson(
            nlohmann::ordered_json{{"imported", true}, {"backup", backup}, {"save", previewJson(p)}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
        std::printf("imported into %s: level %lld, best level %lld, %lld heroes hired\n",
                    profileStore.storePath().c_str(), static_cast<long long>(p.lvl),
                    static_cast<long long>(p.lvlMax), static_cast<long long>(p.heroesHired));
        for (const auto& [name, amount] : p.purse)
            std::printf("  %s %s\n", name.c_str(), BigNumToString(amount).c_str());
        if (!backup.empty()) std::printf("the game it replaced is kept as the backup %s\n", backup.c_str());
    }
    return 0;
}

}  // namespace tenfold::cli
