// Draws the active widget tree into an ImGui draw list: labels, images with colour and fill,
// sliders, toggles, input fields, enemies, hit effects and the background transition. It keeps no
// game state; what it remembers (when an effect appeared) only shapes the drawing.
#pragma once

#include <imgui.h>

#include <string>
#include <unordered_map>

#include "FontSet.h"
#include "TextureCache.h"
#include "art/ArtLibrary.h"
#include "platform/ScreenLayout.h"
#include "platform/Services.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::client {

// Reference units to window pixels: a uniform scale and the letterbox offset.
struct View {
    float scale = 1, offsetX = 0, offsetY = 0;
    ImVec2 px(float x, float y) const { return {offsetX + x * scale, offsetY + y * scale}; }
    float toRefX(float px) const { return (px - offsetX) / scale; }
    float toRefY(float py) const { return (py - offsetY) / scale; }
    static View fit(int windowW, int windowH, float refW = 540, float refH = 960);
};

class SceneRenderer {
public:
    SceneRenderer(TextureCache& textures, const art::ArtLibrary& art, const FontSet& fonts)
        : textures_(textures), art_(art), fonts_(fonts) {}

    // realTime: the runtime's real clock, which drives idle life and short effects.
    // skipText: an input field being edited (its text is drawn by the editor).
    void draw(const ScreenLayout& layout, const View& view, ImDrawList* list, double realTime,
              const SceneObject* editing = nullptr);

    // The full form of the number under a resting mouse or a held finger, in a box above the
    // number (below it near the top of the screen).
    void drawNumberTip(ImDrawList* list, const View& view, const ScreenLayout& layout, const Pointer& pointer,
                       double realTime);

    // Text inside a box in reference units, wrapped and shrunk to fit, with an outline.
    // visibleBytes: only the text's first bytes are drawn, where the whole text puts them.
    void drawText(ImDrawList* list, const View& view, const Rect& box, const std::string& text, float size,
                  ImU32 color, TextAlign align, bool bold, bool outline = true,
                  std::size_t visibleBytes = std::string::npos);

private:
    void drawImage(ImDrawList* list, const View& view, const ScreenNode& node, const Image& image,
                   double realTime);
    void drawSlider(ImDrawList* list, const View& view, const ScreenNode& node, const Slider& slider);
    void drawToggle(ImDrawList* list, const View& view, const ScreenNode& node, const Toggle& toggle);
    void drawInput(ImDrawList* list, const View& view, const ScreenNode& node, const InputField& field,
                   bool editing);
    void drawEnemy(ImDrawList* list, const View& view, const ScreenNode& node, const EnemyAnimation& enemy,
                   double realTime);
    void drawTransition(ImDrawList* list, const View& view, const ScreenNode& node, Animator& animator,
                        double realTime);

    TextureCache& textures_;
    const art::ArtLibrary& art_;
    const FontSet& fonts_;
    // When each effect object was first drawn, for its pop-and-fade; pruned every frame.
    std::unordered_map<const SceneObject*, double> effectBirth_;
};

ImU32 toImColor(const Color& c, bool greyed = false, float alpha = 1);

}  // namespace tenfold::client
