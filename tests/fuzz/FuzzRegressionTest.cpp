// The fuzz targets on the inputs kept for them: the seeds of each corpus and every input that once
// broke a target (fuzz/regressions). In the release and sanitizer builds of the suite, so a fault
// a fuzzer found stays found. (The art target needs the client's painters; the fuzz build runs it.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

using Target = int (*)(const std::uint8_t*, std::size_t);

std::size_t feed(const std::string& name, Target target) {
    std::size_t fed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(TENFOLD_SOURCE_DIR) / "fuzz" / kind / name;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
            const std::string bytes = testsupport::readFile(e.path().string());
            SCOPED_TRACE(e.path().string());
            EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++fed;
        }
    }
    return fed;
}

TEST(FuzzRegressions, EveryKeptInputPassesItsTarget) {
    const std::pair<const char*, Target> targets[] = {
        {"bigNumText", fuzz::bigNumText},     {"storedMoment", fuzz::storedMoment},
        {"serviceReply", fuzz::serviceReply}, {"localization", fuzz::localization},
        {"contentFiles", fuzz::contentFiles}, {"scenario", fuzz::scenario},
        {"storeFile", fuzz::storeFile},
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        EXPECT_GT(feed(name, target), 0u) << "no inputs kept for " << name;
    }
}

}  // namespace
}  // namespace tenfold
