// One art recipe file replaced, the whole library read and a picture of each kind painted small.
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "art/ArtLibrary.h"
#include "core/ContentError.h"
#include "targets/Scratch.h"

namespace tenfold::fuzz {

// The first byte picks which of the eight files the remaining bytes replace, so an empty input
// returns at once. A ContentError is an accepted answer to a bad recipe; any other exception
// escapes and ends the run.
int artRecipes(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The order is part of the input format: a first byte of 9 picks 9 % 8 = 1, art/effects.json.
    static const std::vector<std::string> kFiles = {
        "art/backgrounds.json", "art/effects.json",   "art/enemies.json", "art/frames.json",
        "art/icons.json",       "art/portraits.json", "art/ui.json",      "roster.json"};
    ScratchContent& content = ScratchContent::get();
    content.replace(kFiles, data[0], data + 1, size - 1);
    try {
        const art::ArtLibrary library(content.dir() + "/art");
        for (const char* id : {"bg/0", "bg/3", "frame/5", "portrait/1", "fx/hit", "ui/button", "icon/gold",
                               "icon/enemy/goblin", "icon/anything"})
            (void)library.paint(id, 24, 24);
    } catch (const ContentError&) {
    }
    return 0;
}

}  // namespace tenfold::fuzz
