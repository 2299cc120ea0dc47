/*
 * Plays scripts in the client as a child process and reads back the pictures it writes.
 * shootInBothLanguages calls shoot once per language; shoot runs the client through runScreenshot,
 * expects exit code 0 and loads the picture, while runInLanguage stops at the exit code. The steps
 * are tied together by the run's name alone, from which each of them builds its paths, so a second
 * run under the same name overwrites the first one's files.
 */
#include "ScreenshotRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "platform/SqlitePrefStore.h"
#include "support/BuildKind.h"
#include "support/ChildProcess.h"

namespace tenfold::testing {

namespace fs = std::filesystem;

namespace {

fs::path languageProfile(const fs::path& dir, int language) {
    // Whatever an earlier run left here goes first, so that the client starts from the chosen
    // language and nothing else.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    auto store = SqlitePrefStore::open((dir / "tenfold.db").string(), error);
    EXPECT_TRUE(store) << error;
    if (store) {
        store->setInt("Language", language);
        // The client is another process and sees only what has reached the database file, so the
        // commit has to come before the run.
        store->commit();
    }
    return dir;
}

}  // namespace

fs::path screenshotsFolder() {
    fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

ScreenshotRun runScreenshot(const std::string& name, const std::string& script,
                            const std::vector<std::string>& args, ClientOutput output) {
    const fs::path scriptFile = screenshotsFolder() / (name + ".script");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the client starts reading it.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> argv{TENFOLD_BINARY_DIR "/app/tenfold", "--screenshot",
                                  (screenshotsFolder() / (name + ".png")).string(), "--script",
                                  scriptFile.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::childrenTakeFullLeakStacks();
    if (output == ClientOutput::Captured) {
        const auto child = testsupport::runChild(argv);
        return {child.exitCode, child.err};
    }
    std::string command;
    // The quotes keep a path with spaces in it one word for the shell.
    for (const auto& word : argv) command += "\"" + word + "\" ";
    // The order matters: stderr is pointed at stdout after stdout already goes to the log, so both
    // end up there.
    command += "> \"" + (screenshotsFolder() / (name + ".log")).string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, command};
}

int runInLanguage(const std::string& name, const std::string& script, int language, ProfilePlace place) {
    if (place == ProfilePlace::Scratch) {
        const testsupport::ScratchFolder scratch("shot-" + name);
        const std::string profile = languageProfile(scratch.path, language).string();
        // The exit code is taken before scratch goes out of scope, so the folder outlives the
        // client.
        return runScreenshot(name, script, {"--frames", "1", "--profile", profile}).exitCode;
    }
    const std::string profile = languageProfile(screenshotsFolder() / (name + ".profile"), language).string();
    return runScreenshot(name, script, {"--frames", "1", "--profile", profile}).exitCode;
}

PngImage loadScreenshot(const std::string& name) {
    std::string error;
    auto img = PngImage::read((screenshotsFolder() / (name + ".png")).string(), error);
    EXPECT_TRUE(img) << error;
    return img ? *img : PngImage{};
}

PngImage shoot(const std::string& name, const std::string& script, const std::vector<std::string>& args,
               ClientOutput output) {
    const ScreenshotRun run = runScreenshot(name, script, args, output);
    EXPECT_EQ(run.exitCode, 0) << run.detail;
    return loadScreenshot(name);
}

LanguageShots shootInBothLanguages(const std::string& name, const std::string& script) {
    const std::string clock =
        "{\"clock\": {\"local\": \"2026-12-23 20:15:00\", \"network\": \"2026-12-23-20-15-00\"}}\n"
        "{\"wait\": 2.5}\n";
    LanguageShots p{shoot(name + "-en", clock + script, {"--frames", "1", "--lang", "en"}),
                    shoot(name + "-ru", clock + script, {"--frames", "1", "--lang", "ru"})};
    EXPECT_EQ(p.en.width, 540);
    return p;
}

double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
    long changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::uint32_t p = a.at(x, y), q = b.at(x, y);
            int d = 0;
            // The shifts 0, 8 and 16 leave out the top byte. Differences of 8, 8 and 8 add up to
            // 24 and do not count; 9, 8 and 8 make 25 and do.
            for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
            if (d > 24) ++changed;
        }
    // A box without pixels gives 0 instead of a division by zero.
    return all ? double(changed) / all : 0;
}

}  // namespace tenfold::testing
