// The DejaVu fonts (Latin and Cyrillic) at the text sizes the layout uses, rasterized for the
// current window scale. Text of other sizes is drawn with the next larger font scaled down, so the
// sizes are thinned to a ladder (FontLadder.h). The atlas keeps no copy of its pixels once the
// renderer has them (Client::refreshFonts).
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

namespace tenfold {
class Runtime;
}

namespace tenfold::client {

// A text size (reference units) and weight the fonts must serve.
struct TextSize {
    float size;
    bool bold;
};

class FontSet {
public:
    // The text sizes of every label and input field the game has built, hidden ones included.
    static std::vector<TextSize> sizesIn(Runtime& runtime);

    // Adds the fonts to the atlas of the current ImGui context, replacing what it held; pixelScale =
    // window pixels per reference unit. Throws std::runtime_error when the font files are missing.
    void build(float pixelScale, const std::vector<TextSize>& sizes);
    float pixelScale() const { return scale_; }
    // The font to draw text of the given size (window pixels): the smallest one at least as large.
    ImFont* pick(float pixelSize, bool bold) const;
    // Text larger than the largest font was asked for since the last build: the next build should
    // include the sizes of sizesMissed().
    bool missedSizes() const { return !missed_.empty(); }
    const std::vector<TextSize>& sizesMissed() const { return missed_; }

private:
    struct Entry {
        float pixelSize;
        bool bold;
        ImFont* font;
    };
    std::vector<Entry> fonts_;
    // The font files, read once and lent to the atlas (it would keep a copy per font otherwise).
    std::vector<char> regularFile_, boldFile_;
    mutable std::vector<TextSize> missed_;
    float scale_ = 0;
};

}  // namespace tenfold::client
