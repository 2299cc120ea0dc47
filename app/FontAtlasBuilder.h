// Builds a Dear ImGui font atlas as Dear ImGui's own stb_truetype builder does (the same glyphs in
// the same places, the same metrics, the same size of texture) but rasterizes no glyph while it
// builds: a glyph is drawn into its place the first time a text asks for it. Text is measured from
// the metrics alone, so nothing about the layout waits for the pixels; a start draws only the few
// hundred glyphs it shows instead of every glyph of every font.
#pragma once

#include <imgui.h>

#include <memory>
#include <vector>

struct stbtt_fontinfo;

namespace tenfold::client {

class FontAtlasBuilder {
public:
    FontAtlasBuilder();
    ~FontAtlasBuilder();
    FontAtlasBuilder(const FontAtlasBuilder&) = delete;
    FontAtlasBuilder& operator=(const FontAtlasBuilder&) = delete;

    // Builds the fonts added to the atlas, in place of ImFontAtlas::Build. Its alpha pixels then
    // hold Dear ImGui's own shapes (the white pixel, lines, cursors) and no glyph. False when a font
    // file cannot be read.
    bool build(ImFontAtlas& atlas);

    // Draws the glyphs the text needs from one of the atlas's fonts (a character the font has not
    // is drawn as its fallback glyph) that are not drawn yet.
    void need(const ImFont* font, const char* begin, const char* end);
    // Draws every glyph of every font (as Dear ImGui's builder does at once).
    void needAll();

    // A glyph drawn since the last take: its rectangle of the atlas and its alpha pixels, row by row.
    struct Drawn {
        int x, y, w, h;
        std::vector<unsigned char> alpha;
    };
    std::vector<Drawn> takeDrawn();

private:
    struct Glyph {
        int x, y, w, h;  // the rectangle it was packed into, padding included
        int codepoint;
        bool drawn;
    };
    struct Font {
        const ImFont* font;
        const stbtt_fontinfo* info;
        float sizePixels;
        int oversampleH, oversampleV;
        std::vector<Glyph> glyphs;  // in the order of the font's Glyphs
    };
    void draw(Font& font, Glyph& glyph);
    Font* fontOf(const ImFont* font);

    std::vector<std::unique_ptr<stbtt_fontinfo>> infos_;
    std::vector<Font> fonts_;
    int padding_ = 1;
    std::vector<Drawn> drawn_;
};

}  // namespace tenfold::client
