/*
 * Wraps a label into lines at a size that suits its box, then works out where those lines stand.
 * fitText() lays the text out, checks width and height, and tries again smaller, with a newly
 * picked font, when either is too large; inkOf() turns the result into a rectangle. The lines
 * point into the caller's string, which must stay alive and unchanged while they are used.
 */
#include "TextFit.h"

#include <algorithm>
#include <cfloat>

namespace tenfold::client {

FittedText fitText(const FontSet& fonts, const std::string& text, float size, bool bold, float maxW,
                   float maxH) {
    FittedText fit;
    float px = size;
    ImFont* font = fonts.pick(px, bold);
    if (!font || maxW <= 1) return fit;

    std::vector<FittedLine>& lines = fit.lines;
    auto layoutLines = [&](float fontPx) {
        lines.clear();
        const float k = fontPx / font->FontSize;
        const char* s = text.data();
        const char* end = s + text.size();
        while (s < end) {
            const char* nl = std::find(s, end, '\n');
            const char* cur = s;
            while (cur < nl) {
                const char* wrap = font->CalcWordWrapPositionA(k, cur, nl, maxW);
                if (wrap == cur) wrap = cur + 1;  // a single glyph wider than the box
                // Trailing spaces are left out of the width, or centred and right-aligned lines
                // would sit too far left.
                const char* lineEnd = wrap;
                while (lineEnd > cur && lineEnd[-1] == ' ') --lineEnd;
                const float w = font->CalcTextSizeA(fontPx, FLT_MAX, 0, cur, lineEnd).x;
                lines.push_back({cur, lineEnd, w});
                cur = wrap;
                while (cur < nl && *cur == ' ') ++cur;
            }
            // A blank line is kept with no width, so it still counts towards the height.
            if (nl == s) lines.push_back({s, s, 0});
            s = nl < end ? nl + 1 : end;
        }
    };
    // The widest single word, at the font's own size: a word is never split, the text shrinks instead.
    float widestWord = 0;
    // Kept as width per pixel of text size: a word of 6 needs 240 at 40 px, so for a box 200 wide
    // the size goes 40, 36, 32.4, where 194.4 fits.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find_first_of(" \n", i);
        if (j == std::string::npos) j = text.size();
        if (j > i)
            widestWord =
                std::max(widestWord,
                         font->CalcTextSizeA(font->FontSize, FLT_MAX, 0, text.data() + i, text.data() + j).x /
                             font->FontSize);
        i = j + 1;
    }
    // Shrink until the text fits its box (best fit, as long labels and big numbers need).
    for (int i = 0; i < 14; ++i) {
        layoutLines(px);
        const float height = lines.size() * px * 1.12f;
        if ((widestWord * px <= maxW + 0.5f && height <= maxH * 1.08f) || px < 7) break;
        px *= 0.9f;
        font = fonts.pick(px, bold);
    }
    fit.font = font;
    fit.px = px;
    return fit;
}

Rect inkOf(const FittedText& fit, const Rect& box, float scale, TextAlign align) {
    if (fit.lines.empty() || scale <= 0) return Rect{box.x, box.y, 0, 0};
    const float maxW = box.w * scale, maxH = box.h * scale, lineH = fit.lineHeight();
    float widest = 0;
    for (const FittedLine& l : fit.lines) widest = std::max(widest, l.width);
    float left = 0;
    if (align == TextAlign::Center)
        left = (maxW - widest) / 2;
    else if (align == TextAlign::Right)
        left = maxW - widest;
    // A box 50 high at scale 2 with one 20 px line gives (100 - 22.4) / 2 + 1.2 = 40 window
    // pixels, 20 units down. Text taller than its box can make this negative.
    const float top = (maxH - fit.lines.size() * lineH) / 2 + (lineH - fit.px) / 2;
    const float height = (fit.lines.size() - 1) * lineH + fit.px;
    return Rect{box.x + left / scale, box.y + top / scale, widest / scale, height / scale};
}

}  // namespace tenfold::client
