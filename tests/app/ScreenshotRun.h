// Runs the real client without a display to write a screenshot, and measures the pictures. Every
// run leaves its files in screenshots/ in the build folder for people to look at: <name>.png, the
// <name>.script it played and, unless its output is captured, the <name>.log of what it printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PngImage.h"

namespace tenfold::testing {

std::filesystem::path screenshotsFolder();

// Where the client's output goes: to screenshots/<name>.log through the shell, or into the run.
enum class ClientOutput { LogFile, Captured };

struct ScreenshotRun {
    int exitCode = -1;   // -1 when the client did not end by itself
    std::string detail;  // the command line, or what the client wrote to stderr when captured
};

// The client plays `script` and writes screenshots/<name>.png; `args` follow --screenshot and --script.
ScreenshotRun runScreenshot(const std::string& name, const std::string& script,
                            const std::vector<std::string>& args = {},
                            ClientOutput output = ClientOutput::LogFile);

// Where a run's fresh profile lives: beside its picture as screenshots/<name>.profile, or in a
// scratch folder removed after the run.
enum class ProfilePlace { BesideThePicture, Scratch };

// One frame after the script in a fresh profile whose store has the language chosen, as the
// settings leave it; returns the client's exit code.
int runInLanguage(const std::string& name, const std::string& script, int language,
                  ProfilePlace place = ProfilePlace::BesideThePicture);

// An empty picture (and a failed expectation) when the file cannot be read.
PngImage loadScreenshot(const std::string& name);

// runScreenshot expecting the client to end well, then loadScreenshot.
PngImage shoot(const std::string& name, const std::string& script, const std::vector<std::string>& args = {},
               ClientOutput output = ClientOutput::LogFile);

// One script in English and in Russian (name-en, name-ru), one frame each, on the evening clock
// of 2026-12-23 20:15 after 2.5 s of start-up; expects the reference width.
struct LanguageShots {
    PngImage en, ru;
};
LanguageShots shootInBothLanguages(const std::string& name, const std::string& script);

// Share of the pixels in the box [x0, x1) x [y0, y1) whose colour passes pred(r, g, b).
template <class Pred>
double share(const PngImage& img, int x0, int y0, int x1, int y1, Pred pred) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::uint32_t p = img.at(x, y);
            if (pred(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255))) ++hits;
        }
    return all ? double(hits) / all : 0;
}

// Share of the pixels in the box that differ clearly between two pictures of the same size: by more
// than 24 over the three colour channels, so that smoothing noise does not count.
double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1);

}  // namespace tenfold::testing
