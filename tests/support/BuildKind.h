// What kind of build the tests run in. The sanitizer build runs every test but is many times
// slower, so the seeded sweeps try fewer cases there; the release build tries them all.
#pragma once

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

}  // namespace tenfold::testsupport
