// The system's language as the locale variables name it: LC_ALL, LC_MESSAGES or LANG, the first
// one that is set and not empty ("ru_RU.UTF-8"); empty when none is.
#pragma once

#include <functional>
#include <string>

namespace tenfold {

using EnvironmentReader = std::function<const char*(const char* name)>;

std::string systemLanguageFromEnvironment(const EnvironmentReader& getenv);
// The same from the process's own environment.
std::string systemLanguageFromEnvironment();

}  // namespace tenfold
