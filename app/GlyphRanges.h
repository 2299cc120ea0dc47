// The characters the game's fonts are built with: English and Russian.
#pragma once

#include <imgui.h>

namespace tenfold::client {

// Printable ASCII, the Latin-1 signs (no accented letters), Russian Cyrillic, the dashes, quotes,
// bullet and ellipsis, per mille and angle quotes, the euro and rouble signs, the numero sign,
// arrows and stars; pairs of first and last, ending in 0 (Dear ImGui's glyph ranges).
inline constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x007E, 0x00A0, 0x00BF, 0x00D7, 0x00D7, 0x00F7, 0x00F7, 0x0401, 0x0401, 0x0410, 0x044F, 0x0451,
    0x0451, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201E, 0x2022, 0x2022, 0x2026, 0x2026, 0x2030, 0x2030,
    0x2039, 0x203A, 0x20AC, 0x20AC, 0x20BD, 0x20BD, 0x2116, 0x2116, 0x2190, 0x2193, 0x2605, 0x2606, 0};

inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace tenfold::client
