/*
 * Packs every requested glyph of an atlas's fonts and computes their metrics and texture
 * coordinates up front, leaving the glyph pixels blank. build() fixes each glyph's rectangle and
 * gives Dear ImGui the same data a full build would. need() and needAll() later rasterize glyphs
 * into small buffers of their own, which takeDrawn() hands over for upload at the recorded
 * rectangles. The link between the two halves is order: entry i of a font's own glyph list
 * describes entry i of the ImFont's Glyphs. A new build() discards the rectangles and any pixels
 * not yet taken.
 */
#include "FontAtlasBuilder.h"

#include <imgui_internal.h>
// Debian's Dear ImGui builds with the system's stb; the web build's Dear ImGui keeps its own copy,
// compiled for this builder too (web/client/StbTruetype.cpp).
#if __has_include(<stb_truetype.h>)
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#else
#include <imstb_rectpack.h>
#include <imstb_truetype.h>
#endif

#include <algorithm>
#include <bitset>
#include <cstring>
#include <utility>

namespace tenfold::client {

namespace {

// stb_truetype's shift of the box filter of an oversampled glyph.
float oversampleShift(int oversample) {
    if (!oversample) return 0.0f;
    // An oversample of 2 gives -1 / 4 = -0.25 pixel, and an oversample of 1 gives no shift.
    return static_cast<float>(-(oversample - 1)) / (2.0f * static_cast<float>(oversample));
}

// A positive size is the pixel height from ascent to descent; a negative one gives the pixel size
// of the em square instead, so -20 means 20 pixels per em.
float scaleFor(const stbtt_fontinfo* info, float sizePixels) {
    return sizePixels > 0 ? stbtt_ScaleForPixelHeight(info, sizePixels)
                          : stbtt_ScaleForMappingEmToPixels(info, -sizePixels);
}

}  // namespace

// Both are defined here because the header only forward-declares stbtt_fontinfo, and the
// unique_ptrs to it need the complete type to be destroyed.
FontAtlasBuilder::FontAtlasBuilder() = default;
FontAtlasBuilder::~FontAtlasBuilder() = default;

// Step by step what Dear ImGui's ImFontAtlasBuildWithStbTruetype does (one source per font), with
// the rasterizing left out and stb_truetype's packed-character data computed as its renderer would.
bool FontAtlasBuilder::build(ImFontAtlas& atlas) {
    // Rectangles and undrawn pixels of an earlier build mean nothing in the new layout, so they go
    // first.
    fonts_.clear();
    infos_.clear();
    drawn_.clear();
    padding_ = atlas.TexGlyphPadding;
    // Registers Dear ImGui's own rectangles, which must exist before the custom rectangles are
    // packed below.
    ImFontAtlasBuildInit(&atlas);
    atlas.TexID = nullptr;
    atlas.TexWidth = atlas.TexHeight = 0;
    atlas.TexUvScale = ImVec2(0.0f, 0.0f);
    atlas.TexUvWhitePixel = ImVec2(0.0f, 0.0f);
    atlas.ClearTexData();

    struct Source {
        std::vector<int> codepoints;
        std::vector<stbrp_rect> rects;
        std::vector<stbtt_packedchar> packed;
    };
    std::vector<Source> sources(static_cast<std::size_t>(atlas.ConfigData.Size));
    int totalSurface = 0;
    for (int i = 0; i < atlas.ConfigData.Size; ++i) {
        const ImFontConfig& cfg = atlas.ConfigData[i];
        if (cfg.MergeMode || !cfg.DstFont) return false;  // one source per font is all this builds
        // Allocated on the heap so that its address stays the same while infos_ grows; each Font
        // keeps a plain pointer to it for drawing later.
        auto info = std::make_unique<stbtt_fontinfo>();
        const auto* data = static_cast<const unsigned char*>(cfg.FontData);
        const int offset = stbtt_GetFontOffsetForIndex(data, cfg.FontNo);
        if (offset < 0 || !stbtt_InitFont(info.get(), data, offset)) return false;

        // Every asked-for character the font has, once, in ascending order.
        Source& src = sources[static_cast<std::size_t>(i)];
        auto seen = std::make_unique<std::bitset<0x10000>>();
        const ImWchar* ranges = cfg.GlyphRanges ? cfg.GlyphRanges : atlas.GetGlyphRangesDefault();
        // The ranges are pairs of inclusive bounds ended by a zero. Overlapping ranges are
        // harmless, as the bitset holds each character once.
        for (const ImWchar* r = ranges; r[0] && r[1]; r += 2)
            for (unsigned c = r[0]; c <= r[1]; ++c)
                if (!seen->test(c) && stbtt_FindGlyphIndex(info.get(), static_cast<int>(c))) seen->set(c);
        for (unsigned c = 0; c < 0x10000; ++c)
            if (seen->test(c)) src.codepoints.push_back(static_cast<int>(c));

        // The size of each glyph's rectangle.
        src.rects.assign(src.codepoints.size(), stbrp_rect{});
        src.packed.assign(src.codepoints.size(), stbtt_packedchar{});
        const float scale = scaleFor(info.get(), cfg.SizePixels);
        for (std::size_t g = 0; g < src.codepoints.size(); ++g) {
            int x0, y0, x1, y1;
            const int glyph = stbtt_FindGlyphIndex(info.get(), src.codepoints[g]);
            // The box is measured at the oversampled scale, so the sizes here are texels and not
            // screen pixels.
            stbtt_GetGlyphBitmapBoxSubpixel(info.get(), glyph, scale * cfg.OversampleH,
                                            scale * cfg.OversampleV, 0, 0, &x0, &y0, &x1, &y1);
            // Besides the padding, the rectangle needs oversample - 1 extra texels for the smear
            // of the box filter: a box 13 wide with padding 1 and oversample 2 takes 13 + 1 + 1 =
            // 15.
            src.rects[g].w = static_cast<stbrp_coord>(x1 - x0 + padding_ + cfg.OversampleH - 1);
            src.rects[g].h = static_cast<stbrp_coord>(y1 - y0 + padding_ + cfg.OversampleV - 1);
            totalSurface += src.rects[g].w * src.rects[g].h;
        }
        infos_.push_back(std::move(info));
    }

    // The width is guessed from the side of a square holding all the glyphs. A surface of
    // 1,000,000 gives 1001, which is below 2048 * 0.7 but above 1024 * 0.7, so the texture is 1024
    // wide.
    const int surfaceSqrt = static_cast<int>(ImSqrt(static_cast<float>(totalSurface))) + 1;
    atlas.TexHeight = 0;
    if (atlas.TexDesiredWidth > 0)
        atlas.TexWidth = atlas.TexDesiredWidth;
    else
        atlas.TexWidth = (surfaceSqrt >= 4096 * 0.7f)   ? 4096
                         : (surfaceSqrt >= 2048 * 0.7f) ? 2048
                         : (surfaceSqrt >= 1024 * 0.7f) ? 1024
                                                        : 512;

    // Dear ImGui's own rectangles first (top left), then each font's glyphs.
    constexpr int kTexHeightMax = 1024 * 32;
    stbtt_pack_context spc{};
    // With no pixel buffer this only sets up the packer. The height is just a ceiling; the real
    // one grows below from the rectangles that were placed.
    if (!stbtt_PackBegin(&spc, nullptr, atlas.TexWidth, kTexHeightMax, 0, atlas.TexGlyphPadding, nullptr))
        return false;
    // Also raises TexHeight to cover the rectangles it places, which is why the height was zeroed
    // beforehand.
    ImFontAtlasBuildPackCustomRects(&atlas, spc.pack_info);
    for (Source& src : sources) {
        if (src.rects.empty()) continue;
        // stb_rect_pack gives the rectangles back in the order they came, so rects[g] still
        // belongs to codepoints[g].
        stbrp_pack_rects(static_cast<stbrp_context*>(spc.pack_info), src.rects.data(),
                         static_cast<int>(src.rects.size()));
        for (const stbrp_rect& r : src.rects)
            if (r.was_packed) atlas.TexHeight = std::max(atlas.TexHeight, r.y + r.h);
    }
    stbtt_PackEnd(&spc);

    // A packed height of 300 becomes 301 with the flag set and 512 without it.
    atlas.TexHeight = (atlas.Flags & ImFontAtlasFlags_NoPowerOfTwoHeight)
                          ? atlas.TexHeight + 1
                          : ImUpperPowerOfTwo(atlas.TexHeight);
    // Texture coordinates depend on the final height, so this and the glyph quads have to wait
    // until all packing is done.
    atlas.TexUvScale = ImVec2(1.0f / atlas.TexWidth, 1.0f / atlas.TexHeight);
    const std::size_t bytes = static_cast<std::size_t>(atlas.TexWidth) * atlas.TexHeight;
    // Allocated with Dear ImGui's allocator because the atlas frees it itself. Zeroed because the
    // glyph areas stay blank here.
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(bytes));
    std::memset(atlas.TexPixelsAlpha8, 0, bytes);

    for (int i = 0; i < atlas.ConfigData.Size; ++i) {
        ImFontConfig& cfg = atlas.ConfigData[i];
        Source& src = sources[static_cast<std::size_t>(i)];
        const stbtt_fontinfo* info = infos_[static_cast<std::size_t>(i)].get();
        Font font{cfg.DstFont, info, cfg.SizePixels, cfg.OversampleH, cfg.OversampleV, {}};
        // A font without any of the requested characters still gets an entry, and need() returns
        // early for its empty glyph list.
        if (src.codepoints.empty()) {
            fonts_.push_back(std::move(font));
            continue;
        }

        // What stbtt_PackFontRangesRenderIntoRects records of each glyph it renders.
        const float scale = scaleFor(info, cfg.SizePixels);
        const float recipH = 1.0f / cfg.OversampleH, recipV = 1.0f / cfg.OversampleV;
        const float subX = oversampleShift(cfg.OversampleH), subY = oversampleShift(cfg.OversampleV);
        for (std::size_t g = 0; g < src.codepoints.size(); ++g) {
            const stbrp_rect& packed = src.rects[g];
            font.glyphs.push_back({packed.x, packed.y, packed.w, packed.h, src.codepoints[g], false});
            // One glyph that found no room fails the whole build. Blank characters pass: with
            // padding 1 and oversampling 2 by 1, a space still has a rectangle of 2 by 1.
            if (!packed.was_packed || packed.w == 0 || packed.h == 0) return false;
            const int glyph = stbtt_FindGlyphIndex(info, src.codepoints[g]);
            // The padding lies on the left and top of the rectangle, so the glyph itself starts
            // after it.
            const int rx = packed.x + padding_, ry = packed.y + padding_;
            const int rw = packed.w - padding_, rh = packed.h - padding_;
            int advance, lsb, x0, y0, x1, y1;
            stbtt_GetGlyphHMetrics(info, glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(info, glyph, scale * cfg.OversampleH, scale * cfg.OversampleV, &x0, &y0,
                                    &x1, &y1);
            stbtt_packedchar& bc = src.packed[g];
            bc.x0 = static_cast<unsigned short>(rx);
            bc.y0 = static_cast<unsigned short>(ry);
            bc.x1 = static_cast<unsigned short>(rx + rw);
            bc.y1 = static_cast<unsigned short>(ry + rh);
            // The advance uses the plain scale, as it is in screen pixels and not in oversampled
            // texels.
            bc.xadvance = scale * advance;
            // Offsets go back from texels to screen pixels. With oversample 2, x0 = 3 and rw = 14,
            // xoff is 1.5 - 0.25 = 1.25 and xoff2 is 8.5 - 0.25 = 8.25: 14 texels shown 7 pixels
            // wide.
            bc.xoff = static_cast<float>(x0) * recipH + subX;
            bc.yoff = static_cast<float>(y0) * recipV + subY;
            bc.xoff2 = (x0 + rw) * recipH + subX;
            bc.yoff2 = (y0 + rh) * recipV + subY;
        }

        // The font's metrics and its glyphs for Dear ImGui.
        ImFont* dst = cfg.DstFont;
        const float fontScale = stbtt_ScaleForPixelHeight(info, cfg.SizePixels);
        int unscaledAscent, unscaledDescent, unscaledLineGap;
        stbtt_GetFontVMetrics(info, &unscaledAscent, &unscaledDescent, &unscaledLineGap);
        // Adding 1 before the fraction is dropped rounds the ascent up, so 22.3 becomes 23; a
        // negative descent is pushed away from zero in the same way.
        const float ascent = ImFloor(unscaledAscent * fontScale + ((unscaledAscent > 0.0f) ? +1 : -1));
        const float descent = ImFloor(unscaledDescent * fontScale + ((unscaledDescent > 0.0f) ? +1 : -1));
        // Resets the font's old glyphs and sets its Ascent, so it must come before the glyphs are
        // added and before Ascent is read below.
        ImFontAtlasBuildSetupFont(&atlas, dst, &cfg, ascent, descent);
        const float offX = cfg.GlyphOffset.x;
        // The quads are relative to the baseline; the rounded ascent moves them to be relative to
        // the top of the line.
        const float offY = cfg.GlyphOffset.y + IM_ROUND(dst->Ascent);
        for (std::size_t g = 0; g < src.codepoints.size(); ++g) {
            stbtt_aligned_quad q;
            // stbtt_GetPackedQuad moves the pen it is given, so each glyph starts again from zero.
            float unusedX = 0.0f, unusedY = 0.0f;
            stbtt_GetPackedQuad(src.packed.data(), atlas.TexWidth, atlas.TexHeight, static_cast<int>(g),
                                &unusedX, &unusedY, &q, 0);
            // Glyphs are added in the order of codepoints, the same as font.glyphs; need() turns a
            // glyph's position in one list into an index of the other.
            dst->AddGlyph(&cfg, static_cast<ImWchar>(src.codepoints[g]), q.x0 + offX, q.y0 + offY,
                          q.x1 + offX, q.y1 + offY, q.s0, q.t0, q.s1, q.t1, src.packed[g].xadvance);
        }
        fonts_.push_back(std::move(font));
    }
    // Draws Dear ImGui's own shapes into the pixels and builds the lookup tables that FindGlyph
    // uses in need().
    ImFontAtlasBuildFinish(&atlas);
    return true;
}

// Null for a font that the last build() did not make. The pointer holds only until the next build.
FontAtlasBuilder::Font* FontAtlasBuilder::fontOf(const ImFont* font) {
    for (Font& f : fonts_)
        if (f.font == font) return &f;
    return nullptr;
}

void FontAtlasBuilder::draw(Font& font, Glyph& glyph) {
    glyph.drawn = true;
    // stb_truetype's renderer on a one-glyph range, into a buffer the size of the glyph's rectangle:
    // the same pixels it would have put at that place of the whole atlas.
    Drawn out{glyph.x, glyph.y, glyph.w, glyph.h,
              std::vector<unsigned char>(static_cast<std::size_t>(glyph.w) * glyph.h, 0)};
    stbtt_pack_context spc{};
    // The target is the glyph's own buffer, so the stride is the glyph's width and rect stays at
    // 0, 0; only the Drawn remembers the place in the atlas. The padding must equal the one used
    // in build(), or the pixels would shift against the texture coordinates.
    spc.pixels = out.alpha.data();
    spc.stride_in_bytes = glyph.w;
    spc.padding = padding_;
    stbtt_packedchar unused{};
    stbtt_pack_range range{};
    range.font_size = font.sizePixels;
    range.array_of_unicode_codepoints = &glyph.codepoint;
    range.num_chars = 1;
    range.chardata_for_range = &unused;
    range.h_oversample = static_cast<unsigned char>(font.oversampleH);
    range.v_oversample = static_cast<unsigned char>(font.oversampleV);
    stbrp_rect rect{};
    rect.w = glyph.w;
    rect.h = glyph.h;
    // The renderer passes over rectangles not marked as packed.
    rect.was_packed = 1;
    stbtt_PackFontRangesRenderIntoRects(&spc, font.info, &range, 1, &rect);
    drawn_.push_back(std::move(out));
}

void FontAtlasBuilder::need(const ImFont* font, const char* begin, const char* end) {
    Font* f = fontOf(font);
    if (!f || f->glyphs.empty()) return;
    const ImFontGlyph* first = font->Glyphs.Data;
    while (begin < end) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, begin, end);
        // Stops when nothing was decoded, as begin would no longer advance.
        if (n <= 0) break;
        begin += n;
        if (c == '\n' || c == '\r') continue;
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        // FindGlyph may have returned the fallback glyph, so the index comes from the glyph's
        // address and not from the character.
        const std::size_t index = static_cast<std::size_t>(g - first);
        // The tab Dear ImGui adds after the font's glyphs is the space again.
        if (index < f->glyphs.size() && !f->glyphs[index].drawn) draw(*f, f->glyphs[index]);
    }
}

void FontAtlasBuilder::needAll() {
    for (Font& f : fonts_)
        for (Glyph& g : f.glyphs)
            if (!g.drawn) draw(f, g);
}

std::vector<FontAtlasBuilder::Drawn> FontAtlasBuilder::takeDrawn() {
    // Leaves the list empty for the next round. The glyphs stay marked as drawn, so a caller that
    // drops the result will not get them again before the next build.
    return std::exchange(drawn_, {});
}

}  // namespace tenfold::client
