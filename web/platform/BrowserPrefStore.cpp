/*
 * Keeps the game's preferences in the page's Module.tenfoldStore, with JSON text as the only form
 * that crosses between C++ and JavaScript. Opening parses the page's entries and turns each into a
 * typed value, counting those that do not fit; any such count makes it try the backups in turn.
 * Later changes travel the other way, gathered into one commit object per persist call. The backup
 * calls are static and work on the page's copies directly, so they need no open store. Text
 * returned by the page is allocated with _malloc there and freed here.
 */
#include "platform/BrowserPrefStore.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

// The entries read at start-up, as JSON: {"key": ["i"|"f"|"s", value], ...}; "{}" before any.
// clang-format off
EM_JS(char*, tenfold_store_entries, (), {
    const text = JSON.stringify((Module.tenfoldStore && Module.tenfoldStore.entries) || {});
    const length = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(length);
    stringToUTF8(text, ptr, length);
    return ptr;
});

// Queues one commit ({"clear": bool, "put": {...}, "delete": [...]}) for the next transaction; false
// with the reason when the store cannot take it (the last transaction failed and the page said why).
EM_JS(char*, tenfold_store_commit, (const char* changes), {
    const store = Module.tenfoldStore;
    const problem = store ? store.commit(JSON.parse(UTF8ToString(changes))) : "the browser's storage is not open";
    if (!problem) return 0;
    const length = lengthBytesUTF8(problem) + 1;
    const ptr = _malloc(length);
    stringToUTF8(problem, ptr, length);
    return ptr;
});
// The backups, newest first: [{"seq": n, "moment": "2026-12-23-20-15-00", "entries": {...}}, ...].
EM_JS(char*, tenfold_store_backups, (), {
    const text = JSON.stringify((Module.tenfoldStore && Module.tenfoldStore.backups) || []);
    const length = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(length);
    stringToUTF8(text, ptr, length);
    return ptr;
});

// Sets the store's entries aside under `aside` and puts those of backup `seq` (none: 0) in place.
EM_JS(void, tenfold_store_restore, (double seq, const char* aside), {
    if (Module.tenfoldStore) Module.tenfoldStore.restore(seq, UTF8ToString(aside));
});

// Puts backup `seq` in the store's place for the player, the entries set aside under `aside`; false
// when that backup is not there.
EM_JS(int, tenfold_store_go_back, (double seq, const char* aside), {
    return Module.tenfoldStore && Module.tenfoldStore.restore(seq, UTF8ToString(aside), true) ? 1 : 0;
});

// Asks the page to keep a backup labelled with this moment. Null means it was accepted; otherwise
// the result is the reason, in a block the caller must free. The extra byte in the length is for
// the terminating zero, which lengthBytesUTF8 does not count.
EM_JS(char*, tenfold_store_backup, (const char* moment), {
    const problem = Module.tenfoldStore ? Module.tenfoldStore.backup(UTF8ToString(moment)) : "the browser's storage is not open";
    if (!problem) return 0;
    const length = lengthBytesUTF8(problem) + 1;
    const ptr = _malloc(length);
    stringToUTF8(problem, ptr, length);
    return ptr;
});
// clang-format on

char* takeText(char* text, std::string& out) {
    // A null text leaves `out` as it was. The block is freed before the return, so the result
    // serves only as a null test and must not be read through.
    if (text) out = text;
    std::free(text);
    return text;
}

// The backups the page holds, newest first (malformed ones left out).
nlohmann::json storeBackups() {
    std::string text;
    takeText(tenfold_store_backups(), text);
    // Text that does not parse becomes a discarded value instead of an exception; it is not an
    // array, so the result is an empty list.
    nlohmann::json all = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    nlohmann::json out = nlohmann::json::array();
    if (all.is_array())
        for (auto& b : all)
            if (b.is_object() && b.contains("entries") && b["entries"].is_object() && b.contains("seq") &&
                b["seq"].is_number_unsigned())
                out.push_back(std::move(b));
    return out;
}

constexpr const char* kBackupPath = "browser-backup:";

// Expects an element that passed storeBackups, which ensures an unsigned "seq". Sequence 12 with
// moment "2026-12-23-20-15-00" gives the path "browser-backup:12" and the name "backup 12 of
// 2026-12-23-20-15-00".
tenfold::BackupInfo infoOf(const nlohmann::json& b) {
    tenfold::BackupInfo info;
    info.sequence = b["seq"].get<std::uint64_t>();
    const std::string moment = b["moment"].is_string() ? b["moment"].get<std::string>() : std::string();
    info.path = kBackupPath + std::to_string(info.sequence);
    info.name = "backup " + std::to_string(info.sequence) + " of " + moment;
    info.moment = tenfold::DateTime::parseServiceText(moment);
    return info;
}

}  // namespace

namespace tenfold {

std::unique_ptr<BrowserPrefStore> BrowserPrefStore::open(std::string& error, StoreRecovery& recovery,
                                                         DateTime now) {
    std::string text;
    takeText(tenfold_store_entries(), text);
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // An empty object passes this test and opens as an empty store with no damage, which is how a
    // first start goes. `recovery` is left untouched both here and when the entries are undamaged.
    if (!entries.is_object()) {
        error = "the browser's storage gave no entries";
        return nullptr;
    }
    auto store = read(entries);
    if (store->damaged_ == 0) return store;

    // Damaged: the newest backup whose every entry reads, else a new game.
    const nlohmann::json backups = storeBackups();
    const int damaged = store->damaged_;
    std::unique_ptr<BrowserPrefStore> restored;
    recovery = {};
    recovery.happened = true;
    recovery.fault = {StoreProblem::Damaged, "the browser's storage: " + std::to_string(damaged) +
                                                 " damaged " + (damaged == 1 ? "entry" : "entries")};
    recovery.keptAs = "damaged-" + now.toServiceText();
    double seq = 0;
    // Newest first, so the first candidate without damage wins. If backup 9 has one damaged entry
    // and backup 8 has none, 8 is restored and its number goes to the page.
    for (const auto& b : backups) {
        auto candidate = read(b["entries"]);
        if (candidate->damaged_ > 0) continue;
        recovery.restored = infoOf(b);
        seq = static_cast<double>(recovery.restored->sequence);
        restored = std::move(candidate);
        break;
    }
    if (!restored) restored.reset(new BrowserPrefStore());
    // The page must make the same switch as the memory copy; otherwise later commits would land on
    // top of the damaged entries.
    tenfold_store_restore(seq, recovery.keptAs.c_str());
    return restored;
}

std::vector<BackupInfo> BrowserPrefStore::listBackups(bool check) {
    std::vector<BackupInfo> list;
    for (const auto& b : storeBackups()) {
        BackupInfo info = infoOf(b);
        // The length of the entries written as JSON text, not the space they take in the browser.
        info.bytes = b["entries"].dump().size();
        // Checking converts every entry of the backup, so a plain listing skips it and leaves
        // `check` at its default.
        if (check)
            if (const int damaged = read(b["entries"])->damaged_; damaged > 0)
                info.check = {StoreProblem::Damaged,
                              std::to_string(damaged) + " damaged " + (damaged == 1 ? "entry" : "entries")};
        list.push_back(std::move(info));
    }
    return list;
}

std::unique_ptr<PrefStore> BrowserPrefStore::openBackup(const BackupInfo& backup) {
    for (const auto& b : storeBackups())
        if (b["seq"].get<std::uint64_t>() == backup.sequence) return read(b["entries"]);
    return nullptr;
}

bool BrowserPrefStore::restoreBackup(const BackupInfo& backup, DateTime now, StoreRecovery& recovery,
                                     std::string& error) {
    const std::string aside = "replaced-" + now.toServiceText();
    // The sequence crosses to JavaScript as a double, which holds whole numbers exactly up to
    // 2^53. `recovery` is filled in only after the page has made the switch, so a failure leaves
    // it unchanged.
    if (!tenfold_store_go_back(static_cast<double>(backup.sequence), aside.c_str())) {
        error = "the browser's storage has no " + backup.name;
        return false;
    }
    recovery = {};
    recovery.happened = true;
    recovery.chosenByPlayer = true;
    recovery.keptAs = aside;
    recovery.restored = backup;
    return true;
}

bool BrowserPrefStore::takeBackup(DateTime now, std::string& error) {
    std::string problem;
    // A null result means the page raised no problem, and `error` stays as it was.
    if (!takeText(tenfold_store_backup(now.toServiceText().c_str()), problem)) return true;
    error = problem;
    return false;
}

// Damaged entries are counted and skipped while the rest still load, so callers must look at
// damaged_ before relying on the result as complete.
std::unique_ptr<BrowserPrefStore> BrowserPrefStore::read(const nlohmann::json& entries) {
    std::unique_ptr<BrowserPrefStore> store(new BrowserPrefStore());
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const nlohmann::json& e = it.value();
        if (!e.is_array() || e.size() != 2 || !e[0].is_string()) {
            ++store->damaged_;
            continue;
        }
        const std::string kind = e[0].get<std::string>();
        const nlohmann::json& v = e[1];
        // The range test comes before the narrowing cast: 2147483648 under "i" counts as damaged
        // instead of wrapping to a negative number. Under "f" any JSON number is accepted, because
        // JavaScript writes 2.0 as 2 and it comes back as an integer.
        if (kind == "i" && v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
            v.get<long long>() <= INT32_MAX)
            store->loadEntry(it.key(), static_cast<std::int32_t>(v.get<long long>()));
        else if (kind == "f" && v.is_number() && std::isfinite(v.get<double>()))
            store->loadEntry(it.key(), v.get<float>());
        else if (kind == "s" && v.is_string())
            store->loadEntry(it.key(), v.get<std::string>());
        else
            ++store->damaged_;
    }
    return store;
}

bool BrowserPrefStore::persist(const PrefChanges& changes) {
    nlohmann::json commit = {{"clear", changes.clearedAll},
                             {"put", nlohmann::json::object()},
                             {"delete", nlohmann::json::array()}};
    for (const auto& [key, value] : changes.keys) {
        // A key without a value was removed, so it goes into the delete list.
        if (!value) {
            commit["delete"].push_back(key);
            continue;
        }
        // Each value carries the kind letter that read() checks. A float widens to double and
        // narrows back to the same value. JSON has no NaN or infinity and would hold null, which
        // read() would count as damage, so those are stored as 0.
        if (const auto* i = std::get_if<std::int32_t>(&*value))
            commit["put"][key] = {"i", *i};
        else if (const auto* f = std::get_if<float>(&*value))
            commit["put"][key] = {"f", std::isfinite(*f) ? static_cast<double>(*f) : 0.0};
        else
            commit["put"][key] = {"s", std::get<std::string>(*value)};
    }
    // Texts may hold any bytes: the JSON of a text that is not UTF-8 keeps it by replacement.
    const std::string text = commit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Null means the page took the commit. Otherwise the reason is copied into fault_, which
    // persistFault() reports, before the block is freed.
    char* problem = tenfold_store_commit(text.c_str());
    if (!problem) return true;
    fault_ = problem;
    std::free(problem);
    return false;
}

}  // namespace tenfold
