// A key of the localization table named in code. Code that builds a player-facing text declares
// its keys as TextKey constants (or passes a literal to GetTranslate), so the test that checks
// every used key against the table finds them in the sources.
#pragma once

#include <string_view>

namespace tenfold {

struct TextKey {
    const char* key;
    constexpr operator std::string_view() const { return key; }
};

}  // namespace tenfold
