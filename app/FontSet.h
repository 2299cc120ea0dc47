// The DejaVu fonts (Latin and Cyrillic) at the text sizes the layout uses, for the current window
// scale. Text of other sizes is drawn with the next larger font scaled down, so the sizes are
// thinned to a ladder (FontLadder.h). A glyph is rasterized the first time a text that is drawn
// needs it (FontAtlasBuilder.h); the atlas keeps no copy of its pixels once the renderer has them
// (Client::refreshFonts).
#pragma once

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "FontAtlasBuilder.h"
#include "MappedFile.h"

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

    // Rasterizes the glyphs of text that a font of this set is about to draw, if not yet done.
    void prepare(const ImFont* font, const char* begin, const char* end) const {
        glyphs_->need(font, begin, end);
    }
    // The glyphs rasterized since the last call, for the renderer's copy of the atlas.
    std::vector<FontAtlasBuilder::Drawn> takeDrawnGlyphs() const { return glyphs_->takeDrawn(); }

private:
    struct Entry {
        float pixelSize;
        bool bold;
        ImFont* font;
    };
    std::vector<Entry> fonts_;
    // The font files, mapped once and lent to the atlas (it would keep a copy per font otherwise).
    MappedFile regularFile_, boldFile_;
    mutable std::vector<TextSize> missed_;
    std::unique_ptr<FontAtlasBuilder> glyphs_ = std::make_unique<FontAtlasBuilder>();
    float scale_ = 0;
};

}  // namespace tenfold::client
