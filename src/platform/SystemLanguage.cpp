/*
 * Tries each locale variable in turn through a passed-in reader; the overload without arguments
 * supplies std::getenv, so both share one loop.
 */
#include "platform/SystemLanguage.h"

#include <cstdlib>

namespace tenfold {

std::string systemLanguageFromEnvironment(const EnvironmentReader& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string systemLanguageFromEnvironment() {
    return systemLanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace tenfold
