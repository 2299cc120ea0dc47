// Targets that start the game: on content with one file replaced, and on scenario lines.
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "targets/Scratch.h"

namespace tenfold::fuzz {

int contentFiles(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    ScratchContent& content = ScratchContent::get();
    // Every file the start reads (the art is the client's: artRecipes), in name order.
    static const std::vector<std::string> kFiles = content.files([](const std::string& f) {
        return f.rfind("art/", 0) != 0 && (f.ends_with(".json") || f.ends_with(".xml"));
    });
    content.replace(kFiles, data[0], data + 1, size - 1);
    SessionOptions options;
    options.contentDir = content.dir();
    std::string error;
    auto session = GameSession::open(options, error);  // a broken file gives an error, nothing else
    if (session) session->runtime().runFor(0.5, 10);
    return 0;
}

int scenario(const std::uint8_t* data, std::size_t size) {
    SessionOptions options;
    std::string error;
    auto session = GameSession::open(options, error);
    if (!session) __builtin_trap();  // the shipped content always opens
    devtools::ScenarioRunner runner(*session);
    runner.output = [](const std::string&) {};
    runner.maxFramesPerStep = 600;  // ten seconds at 60 fps: every input stays quick
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)runner.runStream(in, error);
    return 0;
}

}  // namespace tenfold::fuzz
