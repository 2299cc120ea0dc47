// The client's font atlas builder against Dear ImGui's own: the same atlas, glyph for glyph and
// pixel for pixel, with the glyphs rasterized only when a text asks for them.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FontAtlasBuilder.h"
#include "FontSet.h"
#include "GlyphRanges.h"

namespace tenfold::client {
namespace {

std::vector<char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The client's fonts: both weights at a few sizes of the ladder, the game's characters.
class TwoAtlases : public ::testing::Test {
protected:
    void SetUp() override {
        regular_ = readFile(kRegularFontFile);
        bold_ = readFile(kBoldFontFile);
        ASSERT_FALSE(regular_.empty());
        ASSERT_FALSE(bold_.empty());
        for (ImFontAtlas* atlas : {&imgui_, &lazy_}) {
            atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            config.PixelSnapH = false;
            config.FontDataOwnedByAtlas = false;
            for (float px : {46.0f, 24.0f, 12.5f})
                atlas->AddFontFromMemoryTTF(bold_.data(), static_cast<int>(bold_.size()), px, &config,
                                            kGlyphRanges);
            for (float px : {34.0f, 17.0f, 12.0f})
                atlas->AddFontFromMemoryTTF(regular_.data(), static_cast<int>(regular_.size()), px, &config,
                                            kGlyphRanges);
        }
        ASSERT_TRUE(imgui_.Build());
        ASSERT_TRUE(builder_.build(lazy_));
    }

    // The lazy atlas's pixels with the drawn glyphs put in their places.
    std::vector<unsigned char> lazyPixels() {
        std::vector<unsigned char> pixels(lazy_.TexPixelsAlpha8,
                                          lazy_.TexPixelsAlpha8 + lazy_.TexWidth * lazy_.TexHeight);
        for (const FontAtlasBuilder::Drawn& g : builder_.takeDrawn())
            for (int y = 0; y < g.h; ++y)
                std::memcpy(&pixels[static_cast<std::size_t>(g.y + y) * lazy_.TexWidth + g.x],
                            &g.alpha[y * g.w], static_cast<std::size_t>(g.w));
        return pixels;
    }

    std::vector<char> regular_, bold_;
    ImFontAtlas imgui_, lazy_;
    FontAtlasBuilder builder_;
};

TEST_F(TwoAtlases, HoldTheSameGlyphsInTheSamePlacesWithTheSamePixels) {
    ASSERT_EQ(lazy_.TexWidth, imgui_.TexWidth);
    ASSERT_EQ(lazy_.TexHeight, imgui_.TexHeight);
    EXPECT_EQ(lazy_.TexUvWhitePixel.x, imgui_.TexUvWhitePixel.x);
    EXPECT_EQ(lazy_.TexUvWhitePixel.y, imgui_.TexUvWhitePixel.y);
    ASSERT_EQ(lazy_.Fonts.Size, imgui_.Fonts.Size);
    for (int f = 0; f < imgui_.Fonts.Size; ++f) {
        const ImFont& a = *imgui_.Fonts[f];
        const ImFont& b = *lazy_.Fonts[f];
        EXPECT_EQ(b.FontSize, a.FontSize);
        EXPECT_EQ(b.Ascent, a.Ascent);
        EXPECT_EQ(b.Descent, a.Descent);
        EXPECT_EQ(b.FallbackChar, a.FallbackChar);
        ASSERT_EQ(b.Glyphs.Size, a.Glyphs.Size) << "font " << f;
        for (int g = 0; g < a.Glyphs.Size; ++g) {
            const ImFontGlyph& x = a.Glyphs[g];
            const ImFontGlyph& y = b.Glyphs[g];
            SCOPED_TRACE("font " + std::to_string(f) + " character " + std::to_string(x.Codepoint));
            EXPECT_EQ(y.Codepoint, x.Codepoint);
            EXPECT_EQ(y.Visible, x.Visible);
            EXPECT_EQ(y.AdvanceX, x.AdvanceX);
            EXPECT_EQ(std::memcmp(&y.X0, &x.X0, 8 * sizeof(float)), 0);
        }
    }
    // Before any text asks, no glyph is drawn; asked for all, the pixels are Dear ImGui's.
    std::vector<unsigned char> blank = lazyPixels();
    const std::size_t size = static_cast<std::size_t>(imgui_.TexWidth) * imgui_.TexHeight;
    EXPECT_NE(std::memcmp(blank.data(), imgui_.TexPixelsAlpha8, size), 0);
    builder_.needAll();
    EXPECT_EQ(std::memcmp(lazyPixels().data(), imgui_.TexPixelsAlpha8, size), 0);
}

TEST_F(TwoAtlases, DrawEachGlyphOnceWhenATextFirstNeedsIt) {
    const ImFont* font = lazy_.Fonts[1];
    const std::string text = "Уровень 12 — 1.5K";
    builder_.need(font, text.data(), text.data() + text.size());
    const std::vector<FontAtlasBuilder::Drawn> drawn = builder_.takeDrawn();
    // У р о в е н ь, the space, 1 2, the dash, the point, 5 and K: each once.
    EXPECT_EQ(drawn.size(), 14u);
    for (const FontAtlasBuilder::Drawn& g : drawn)
        EXPECT_EQ(g.alpha.size(), static_cast<std::size_t>(g.w * g.h));
    builder_.need(font, text.data(), text.data() + text.size());
    EXPECT_TRUE(builder_.takeDrawn().empty());

    // A character the fonts do not have is drawn as the fallback glyph, once.
    const std::string foreign = "\xe4\xb8\xad\xe6\x96\x87";  // two Chinese characters
    builder_.need(font, foreign.data(), foreign.data() + foreign.size());
    const std::vector<FontAtlasBuilder::Drawn> fallback = builder_.takeDrawn();
    ASSERT_EQ(fallback.size(), 1u);
    const ImFontGlyph* question = font->FindGlyphNoFallback('?');
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(fallback[0].x + 1, static_cast<int>(question->U0 * lazy_.TexWidth + 0.5f));
}

// The fonts of one weight share the one mapped file: the atlas keeps no copy of it per font (it
// kept eight, 5.8 MB, when the file was only lent).
TEST(FontSetFiles, EveryFontOfAWeightReadsTheOneFile) {
    ImGuiContext* context = ImGui::CreateContext();
    FontSet fonts;
    fonts.build(1.0f, {{12, false}, {17, false}, {24, false}, {34, true}, {46, true}, {12.5f, true}});
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::set<const void*> files;
    for (const ImFontConfig& c : atlas.ConfigData) {
        files.insert(c.FontData);
        EXPECT_FALSE(c.FontDataOwnedByAtlas);
    }
    EXPECT_GE(atlas.ConfigData.Size, 6);
    EXPECT_EQ(files.size(), 2u);
    // A text drawn with one of them gets its glyphs from the file.
    const std::string text = "Level";
    fonts.prepare(fonts.pick(24, false), text.data(), text.data() + text.size());
    EXPECT_EQ(fonts.takeDrawnGlyphs().size(), 4u);  // L, e, v, l
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace tenfold::client
