// What kind of build the tests run in. The sanitizer build runs every test but is many times
// slower, so the seeded sweeps try fewer cases there; the release build tries them all.
#pragma once

#include <cstdlib>
#include <string>

namespace tenfold::testsupport {

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif

// `all` cases in the release build, `sanitized` in the sanitizer build.
constexpr int casesForThisBuild(int all, int sanitized) {
    return kSanitizerBuild ? sanitized : all;
}

// The client's leaks that the sanitizer build ignores are those of SDL's driver plug-ins, which the
// leak report names only with full stacks of each allocation. Those are slow to take, so only the
// client processes a test starts after this call take them, not the tests themselves.
inline void childrenTakeFullLeakStacks() {
    if (!kSanitizerBuild) return;
    const char* now = std::getenv("LSAN_OPTIONS");
    std::string options = now ? now : "";
    if (options.find("fast_unwind_on_malloc") != std::string::npos) return;
    options += options.empty() ? "fast_unwind_on_malloc=0" : ":fast_unwind_on_malloc=0";
    ::setenv("LSAN_OPTIONS", options.c_str(), 1);
}

}  // namespace tenfold::testsupport
