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
// clang-format on

}  // namespace

namespace tenfold {

std::unique_ptr<BrowserPrefStore> BrowserPrefStore::open(std::string& error) {
    std::unique_ptr<BrowserPrefStore> store(new BrowserPrefStore());
    char* text = tenfold_store_entries();
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::free(text);
    if (!entries.is_object()) {
        error = "the browser's storage gave no entries";
        return nullptr;
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const nlohmann::json& e = it.value();
        if (!e.is_array() || e.size() != 2 || !e[0].is_string()) {
            ++store->damaged_;
            continue;
        }
        const std::string kind = e[0].get<std::string>();
        const nlohmann::json& v = e[1];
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
        if (!value) {
            commit["delete"].push_back(key);
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&*value))
            commit["put"][key] = {"i", *i};
        else if (const auto* f = std::get_if<float>(&*value))
            commit["put"][key] = {"f", std::isfinite(*f) ? static_cast<double>(*f) : 0.0};
        else
            commit["put"][key] = {"s", std::get<std::string>(*value)};
    }
    // Texts may hold any bytes: the JSON of a text that is not UTF-8 keeps it by replacement.
    const std::string text = commit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* problem = tenfold_store_commit(text.c_str());
    if (!problem) return true;
    fault_ = problem;
    std::free(problem);
    return false;
}

}  // namespace tenfold
