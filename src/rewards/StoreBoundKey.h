// A save key whose value the rules read and write in the store themselves (a missing key means
// something to them): the save writes and loads only a key the store holds (its own value again),
// the state shows it, `set` writes it straight into the store, `inspect` reads it, and the full
// reset keeps it.
#pragma once

#include <string>

#include "core/SaveCatalog.h"
#include "platform/DateTime.h"
#include "platform/Runtime.h"

namespace tenfold {

inline void bindToStore(SaveKey& key, Runtime* rt) {
    if (!rt) return;
    const std::string name = key.storeKey();
    key.storedWhen([rt, name] { return rt->prefs().hasKey(name); });
    if (key.kind() == SaveKind::Text)
        key.bind([rt, name] { return SaveValue(rt->prefs().getString(name)); },
                 [rt, name](const SaveValue& v) { rt->prefs().setString(name, v.asText()); });
    else
        key.bind([rt, name] { return SaveValue(rt->prefs().getInt(name, 0)); },
                 [rt, name](const SaveValue& v) { rt->prefs().setInt(name, v.asInt32()); });
}

// A stored moment the `set` step may write: "yyyy-MM-dd HH:mm:ss".
inline SaveKey& storedMoment(SaveKey& key, const std::string& field, Runtime* rt) {
    key.settable(-1, field, 0, 0, "needs a moment as \"yyyy-MM-dd HH:mm:ss\"")
        .accepts([](const SaveValue& v) { return DateTime::parseStoredText(v.asText()).has_value(); });
    bindToStore(key, rt);
    return key;
}

}  // namespace tenfold
