// A save key whose value the rules read and write in the store themselves (a missing key means
// something to them): the save neither writes nor loads it, the state shows it, `set` writes it
// straight into the store, and the full reset keeps it.
#pragma once

#include <string>

#include "core/SaveCatalog.h"
#include "platform/DateTime.h"
#include "platform/Runtime.h"

namespace tenfold {

inline void bindToStore(SaveKey& key, Runtime* rt) {
    key.storedWhen([] { return false; });
    if (!rt) return;
    const std::string name = key.storeKey();
    if (key.kind() == SaveKind::Text)
        key.bind([rt, name] { return SaveValue(rt->prefs().getString(name)); },
                 [rt, name](const SaveValue& v) { rt->prefs().setString(name, v.asText()); });
    else
        key.bind([rt, name] { return SaveValue(rt->prefs().getInt(name, 0)); },
                 [rt, name](const SaveValue& v) { rt->prefs().setInt(name, v.asInt32()); });
}

// A stored moment the `set` step may write: "yyyy-MM-dd HH:mm:ss".
inline SaveKey& storedMoment(SaveKey& key, const std::string& field, Runtime* rt) {
    key.settable(-1, field, 0, 0, "needs a moment as \"yyyy-MM-dd HH:mm:ss\"").accepts([](const SaveValue& v) {
        return DateTime::parseStoredText(v.asText()).has_value();
    });
    bindToStore(key, rt);
    return key;
}

}  // namespace tenfold
