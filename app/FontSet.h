// The DejaVu fonts in a few sizes (Latin and Cyrillic), rasterized for the current window scale.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

namespace tenfold::client {

class FontSet {
public:
    // Adds the fonts to the atlas of the current ImGui context; pixelScale = window pixels per
    // reference unit. Throws std::runtime_error when the font files are missing.
    void build(float pixelScale);
    float pixelScale() const { return scale_; }
    // The font to draw text of the given size (window pixels): the smallest one at least as large.
    ImFont* pick(float pixelSize, bool bold) const;

private:
    struct Entry {
        float pixelSize;
        bool bold;
        ImFont* font;
    };
    std::vector<Entry> fonts_;
    std::vector<ImWchar> ranges_;
    float scale_ = 0;
};

}  // namespace tenfold::client
