// How the renderer fits a label's text into its box: wrapped at spaces and line breaks, never
// splitting a word, and shrunk a tenth at a time until it fits (down to 7 px). The renderer draws
// what this gives, and the layout tests measure it.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "FontSet.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::client {

struct FittedLine {
    const char* begin;
    const char* end;
    float width;  // window pixels
};

struct FittedText {
    ImFont* font = nullptr;
    float px = 0;  // the text size it settled at, window pixels
    std::vector<FittedLine> lines;
    float lineHeight() const { return px * 1.12f; }
};

// maxW, maxH: the box in window pixels; size: the wanted text size in window pixels. No font (or a
// box too narrow) gives no lines.
FittedText fitText(const FontSet& fonts, const std::string& text, float size, bool bold, float maxW,
                   float maxH);

// Where the fitted lines stand, in the units of the box (x, y) given with the scale of window pixels
// per unit: the rectangle the glyphs' advance boxes cover.
Rect inkOf(const FittedText& fit, const Rect& box, float scale, TextAlign align);

}  // namespace tenfold::client
