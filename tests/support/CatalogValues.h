// Values for every declared save key, for tests that walk the whole catalogue.
#pragma once

#include "core/SaveCatalog.h"

namespace tenfold::testsupport {

// A value of the key's kind derived from n, within the key's plausible range, so that a key
// showing another n is seen at once. Flags are true for odd n.
inline SaveValue numberedValue(const SaveKey& key, std::int64_t n) {
    switch (key.kind()) {
        case SaveKind::Int: {
            if (n >= key.lo() && n <= key.hi()) return SaveValue(n);
            const std::int64_t span = key.hi() - key.lo() + 1;
            return SaveValue(key.lo() + n % span);
        }
        case SaveKind::Flag:
            return SaveValue(n % 2 == 1);
        case SaveKind::Float:
            return SaveValue(static_cast<double>(n));
        case SaveKind::Level: {
            if (!key.ranged() || (n >= key.lo() && n <= key.hi()))
                return SaveValue(static_cast<std::uint64_t>(n));
            // Within its range and away from the first-start value, so that the key is seen.
            const std::int64_t span = key.hi() - key.lo() + 1;
            std::int64_t v = key.lo() + n % span;
            if (SaveValue(static_cast<std::uint64_t>(v)) == key.firstStartValue())
                v = key.lo() + (n + 1) % span;
            return SaveValue(static_cast<std::uint64_t>(v));
        }
        case SaveKind::Big:
        case SaveKind::GuardedBig:
            return SaveValue(BigNum(n));
        case SaveKind::Text:
            return SaveValue("text " + std::to_string(n));
    }
    return {};
}

// Calls f(key) for every key the running game saves.
template <class F>
void forEachStoredKey(const SaveCatalog& catalog, F&& f) {
    for (const auto& section : catalog.sections())
        for (const auto& key : section->keys())
            if (key->bound() && key->isStored()) f(*section, *key);
}

}  // namespace tenfold::testsupport
