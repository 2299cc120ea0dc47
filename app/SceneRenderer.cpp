/*
 * Draws the laid-out scene into an ImGui draw list, one frame per call. draw walks the layout's
 * nodes in order, skips those clipped away and hands each active component to the method for its
 * type; View turns their reference units into window pixels. Labels, input fields and the number
 * tip share drawText. Effects, enemies and the transition take their look from elapsed time, not
 * from a count of frames, and effectBirth_ carries the start of each hit effect from one frame to
 * the next.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "TextFit.h"
#include "comfort/NumberTip.h"

namespace tenfold::client {

// [SECTION] Helpers

ImU32 toImColor(const Color& c, bool greyed, float alpha) {
    float r = c.r, g = c.g, b = c.b;
    if (greyed) {
        // Weighted brightness, darkened by a quarter: pure green becomes 0.59 * 0.75 = 0.44 in all
        // three channels.
        const float l = (r * 0.3f + g * 0.59f + b * 0.11f) * 0.75f;
        r = g = b = l;
    }
    // Clamping keeps a value outside 0 to 1 from spilling into the neighbouring channel when
    // packed; adding 0.5 rounds to the nearest step, so 0.5 gives 128.
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(r), ch(g), ch(b), ch(c.a * alpha));
}

View View::fit(int windowW, int windowH, float refW, float refH) {
    View v;
    // The smaller ratio keeps the whole reference area in the window: 540 x 960 in a window of
    // 1920 x 1080 gets scale 1.125 and starts 656 pixels from the left.
    v.scale = std::min(windowW / refW, windowH / refH);
    // Written as a negation so that NaN falls back to 1 too, like zero and negative scales.
    if (!(v.scale > 0)) v.scale = 1;
    v.offsetX = std::floor((windowW - refW * v.scale) / 2);
    v.offsetY = std::floor((windowH - refH * v.scale) / 2);
    return v;
}

namespace {

bool hasClip(const Rect& clip) {
    // A clip 100000 units wide or more counts as no clip.
    return clip.w < 100000;
}

// A pie of fill amount f from twelve o'clock clockwise, textured (uv over the rect) or plain.
void fillPie(ImDrawList* list, ImTextureID texture, ImVec2 p0, ImVec2 p1, float f, ImU32 color) {
    if (f <= 0) return;
    const ImVec2 c{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const float rx = (p1.x - p0.x) / 2, ry = (p1.y - p0.y) / 2;
    // A full pie would take 48 triangles and a quarter takes 12; a thin slice still gets two.
    const int segments = std::max(2, static_cast<int>(48 * f));
    if (texture) list->PushTextureID(texture);
    // Plain triangles sample the font atlas's white pixel, which leaves their colour unchanged.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uv = [&](ImVec2 p) {
        return texture ? ImVec2((p.x - p0.x) / (p1.x - p0.x), (p.y - p0.y) / (p1.y - p0.y)) : white;
    };
    // The rim is a square around the rect, so the pie covers corners too.
    auto rim = [&](float a) {
        // Angle 0 points up, as y grows downwards. k stretches the direction until its longer part
        // is 1, which puts it on the square's edge: at 45 degrees (0.71, -0.71) becomes (1, -1),
        // the top right corner.
        const float dx = std::sin(a), dy = -std::cos(a);
        const float k = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return ImVec2(c.x + dx * k * rx, c.y + dy * k * ry);
    };
    list->PrimReserve(segments * 3, segments * 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * static_cast<float>(M_PI) * f * i / segments,
                    a1 = 2 * static_cast<float>(M_PI) * f * (i + 1) / segments;
        const ImVec2 q0 = rim(a0), q1 = rim(a1);
        // Read before the vertices are written, because PrimWriteVtx moves the index on.
        const ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
        list->PrimWriteVtx(c, uv(c), color);
        list->PrimWriteVtx(q0, uv(q0), color);
        list->PrimWriteVtx(q1, uv(q1), color);
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    }
    if (texture) list->PopTextureID();
}

}  // namespace

// [SECTION] Tree walk

void SceneRenderer::draw(const ScreenLayout& layout, const View& view, ImDrawList* list, double realTime,
                         const SceneObject* editing) {
    std::unordered_set<const SceneObject*> seenEffects;
    for (const ScreenNode& node : layout.nodes()) {
        const SceneObject& o = *node.object;
        if (o.components().empty()) continue;
        const Rect visible = intersect(node.rect, node.clip);
        // Skipping a clipped-away effect also keeps it out of seenEffects, so it starts afresh
        // when it shows again.
        if (hasClip(node.clip) && (visible.w <= 0 || visible.h <= 0)) continue;
        const bool clipped = hasClip(node.clip);
        if (clipped)
            list->PushClipRect(view.px(node.clip.x, node.clip.y),
                               view.px(node.clip.x + node.clip.w, node.clip.y + node.clip.h), true);
        for (const auto& c : o.components()) {
            if (!c->isActive()) continue;
            Component* comp = c.get();
            if (auto* image = dynamic_cast<Image*>(comp)) {
                // Noted even if drawImage then draws nothing; otherwise an effect that has faded
                // out would lose its birth time and pop in again.
                if (art_.isEffect(image->picture)) seenEffects.insert(&o);
                drawImage(list, view, node, *image, realTime);
            } else if (auto* slider = dynamic_cast<Slider*>(comp))
                drawSlider(list, view, node, *slider);
            else if (auto* label = dynamic_cast<Label*>(comp)) {
                // While a label is being typed out, layoutText holds the whole string and text its
                // beginning. The whole is laid out and only the beginning drawn: with "Hel" of
                // "Hello there", three bytes appear where they will stay, and no word jumps to
                // another line as letters arrive.
                const bool typing = !label->layoutText.empty() &&
                                    label->layoutText.compare(0, label->text.size(), label->text) == 0;
                if (!label->text.empty())
                    drawText(list, view, node.rect, typing ? label->layoutText : label->text, label->fontSize,
                             toImColor(label->color, node.greyed), label->align, label->bold, true,
                             typing ? label->text.size() : std::string::npos);
            } else if (auto* toggle = dynamic_cast<Toggle*>(comp))
                drawToggle(list, view, node, *toggle);
            else if (auto* field = dynamic_cast<InputField*>(comp))
                drawInput(list, view, node, *field, &o == editing);
            else if (auto* enemy = dynamic_cast<EnemyAnimation*>(comp))
                drawEnemy(list, view, node, *enemy, realTime);
            else if (auto* animator = dynamic_cast<Animator*>(comp))
                drawTransition(list, view, node, *animator, realTime);
        }
        if (clipped) list->PopClipRect();
    }
    // Effects not seen in this frame are forgotten, so the map does not keep objects that are gone
    // from the layout. erase returns the next entry, which keeps the loop valid.
    for (auto it = effectBirth_.begin(); it != effectBirth_.end();)
        it = seenEffects.count(it->first) ? std::next(it) : effectBirth_.erase(it);
}

void SceneRenderer::drawNumberTip(ImDrawList* list, const View& view, const ScreenLayout& layout,
                                  const Pointer& pointer, double realTime) {
    const Label* label = numberTipNow(layout, pointer, realTime);
    if (!label) return;
    const ScreenNode* node = layout.find(&label->object());
    if (!node) return;
    constexpr float kSize = 20, kPad = 10;
    ImFont* font = fonts_.pick(kSize * view.scale, true);
    if (!font) return;
    // Measured at the size it is drawn in window pixels, then divided back, because the box is
    // laid out in reference units.
    const float textW =
        font->CalcTextSizeA(kSize * view.scale, FLT_MAX, 0, label->inFull.c_str()).x / view.scale;
    const float w = textW + 2 * kPad, h = kSize + 2 * kPad - 4;
    const Rect& r = node->rect;
    // Centred on the pointer but kept 4 units inside a width of 540: a tip 100 wide starts at 4
    // for a pointer at 20, and at 436 for one at 530.
    float x = std::clamp(pointer.x - w / 2, 4.0f, 540 - 4 - w);
    float y = r.y - h - 6;
    // The tip is 36 high and sits 6 above the label, so for a label starting less than 46 units
    // from the top it goes below instead.
    if (y < 4) y = r.y + r.h + 6;
    list->AddRectFilled(view.px(x, y), view.px(x + w, y + h), IM_COL32(12, 14, 30, 235), 8 * view.scale);
    list->AddRect(view.px(x, y), view.px(x + w, y + h), IM_COL32(255, 213, 74, 255), 8 * view.scale, 0,
                  std::max(1.0f, 1.5f * view.scale));
    drawText(list, view, Rect{x, y, w, h}, label->inFull, kSize, IM_COL32(255, 255, 255, 255),
             TextAlign::Center, true, false);
}

// [SECTION] Images

void SceneRenderer::drawImage(ImDrawList* list, const View& view, const ScreenNode& node, const Image& image,
                              double realTime) {
    Rect r = node.rect;
    float alpha = 1;
    if (art_.isEffect(image.picture)) {  // hit effects pop in, grow a little and fade
        // try_emplace leaves a known object's time alone, so age counts from the first frame that
        // drew the effect.
        auto [it, fresh] = effectBirth_.try_emplace(node.object, realTime);
        const double age = realTime - it->second;
        (void)fresh;
        // Size goes from 0.5 to 1.2 in 0.08 s and settles at 1.05 by 0.38 s, while opacity holds
        // for 0.2 s and is gone at 0.5 s. At 0.35 s the size is 1.065 and the opacity 0.5.
        const float grow = age < 0.08 ? 0.5f + 0.7f * static_cast<float>(age / 0.08)
                                      : 1.2f - 0.15f * static_cast<float>(std::min(1.0, (age - 0.08) / 0.3));
        alpha = age < 0.2 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>((age - 0.2) / 0.3));
        if (alpha <= 0) return;
        // Effects are placed at the touch point: centre them there.
        const float cx = r.x, cy = r.y, w = r.w * grow, h = r.h * grow;
        r = Rect{cx - w / 2, cy - h / 2, w, h};
    }
    const ImVec2 p0 = view.px(r.x, r.y), p1 = view.px(r.x + r.w, r.y + r.h);
    const ImU32 color = toImColor(image.color, node.greyed, alpha);
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // Tested before the texture is asked for, so an invisible image causes no texture work.
    if (f <= 0 || (color >> IM_COL32_A_SHIFT) == 0) return;
    ImTextureID texture = nullptr;
    if (!image.picture.empty()) {
        const Texture& t = textures_.picture(image.picture, static_cast<int>(std::lround(p1.x - p0.x)),
                                             static_cast<int>(std::lround(p1.y - p0.y)), node.greyed);
        texture = t.texture;
        // A named picture without a texture draws nothing; the plain rectangles below are for
        // images that name no picture.
        if (!texture) return;
    }
    switch (image.fill) {
        case Image::Fill::Horizontal: {
            // The picture is cut, not squeezed: at f = 0.25 the left quarter of the rect shows the
            // left quarter of the texture.
            const ImVec2 q1{p0.x + (p1.x - p0.x) * f, p1.y};
            if (texture)
                list->AddImage(texture, p0, q1, ImVec2(0, 0), ImVec2(f, 1), color);
            else
                list->AddRectFilled(p0, q1, color);
            break;
        }
        case Image::Fill::Vertical: {
            // Fills from the bottom up: at f = 0.3 a rect 100 pixels high is drawn from 70 down,
            // with the texture from 0.7 on.
            const ImVec2 q0{p0.x, p1.y - (p1.y - p0.y) * f};
            if (texture)
                list->AddImage(texture, q0, p1, ImVec2(0, 1 - f), ImVec2(1, 1), color);
            else
                list->AddRectFilled(q0, p1, color);
            break;
        }
        case Image::Fill::Radial:
            // A full pie is the whole rect, so one rectangle does instead of a fan of triangles.
            if (f >= 1) {
                if (texture)
                    list->AddImage(texture, p0, p1, ImVec2(0, 0), ImVec2(1, 1), color);
                else
                    list->AddRectFilled(p0, p1, color);
            } else
                fillPie(list, texture, p0, p1, f, color);
            break;
    }
}

// [SECTION] Sliders, toggles, input fields

void SceneRenderer::drawSlider(ImDrawList* list, const View& view, const ScreenNode& node,
                               const Slider& slider) {
    const Rect& r = node.rect;
    const ImVec2 p0 = view.px(r.x, r.y), p1 = view.px(r.x + r.w, r.y + r.h);
    const float h = p1.y - p0.y, rounding = h / 2;
    list->AddRectFilled(ImVec2(p0.x - 2, p0.y - 2), ImVec2(p1.x + 2, p1.y + 2), IM_COL32(0, 0, 0, 140),
                        rounding + 2);
    list->AddRectFilled(p0, p1, toImColor(slider.backColor, node.greyed), rounding);
    const float v = std::clamp(slider.value, 0.0f, 1.0f);
    // Zero draws no fill at all, since the least width below would make it look started.
    if (v > 0) {
        // At least as wide as the bar is high, to keep the ends round: 5% of a bar of 200 x 20
        // pixels would be 10 wide and becomes 20.
        const float fillW = std::max(h, (p1.x - p0.x) * v);
        const ImVec2 f1{p0.x + fillW, p1.y};
        list->AddRectFilled(p0, f1, toImColor(slider.fillColor, node.greyed), rounding);
        // A glossy band on the upper half.
        list->AddRectFilled(ImVec2(p0.x + rounding * 0.5f, p0.y + h * 0.12f),
                            ImVec2(f1.x - rounding * 0.5f, p0.y + h * 0.45f), IM_COL32(255, 255, 255, 70),
                            h * 0.2f);
    }
    list->AddRect(p0, p1, IM_COL32(255, 230, 170, 200), rounding, 0, std::max(1.0f, view.scale * 1.5f));
}

void SceneRenderer::drawToggle(ImDrawList* list, const View& view, const ScreenNode& node,
                               const Toggle& toggle) {
    const Rect& r = node.rect;
    // The track sits at the node's right edge, centred in height: a node of 200 x 60 gets a track
    // of 76 x 40, starting 124 in and 10 down.
    const float h = std::min(r.h, 40.0f), w = std::min(r.w, h * 1.9f);
    const Rect track{r.x + r.w - w, r.y + (r.h - h) / 2, w, h};
    const ImVec2 p0 = view.px(track.x, track.y), p1 = view.px(track.x + w, track.y + h);
    const float rounding = (p1.y - p0.y) / 2;
    const Color on{0.3f, 0.78f, 0.35f, 1}, off{0.25f, 0.27f, 0.35f, 1};
    list->AddRectFilled(p0, p1, toImColor(toggle.isOn ? on : off, node.greyed || !toggle.interactable),
                        rounding);
    list->AddRect(p0, p1, IM_COL32(0, 0, 0, 160), rounding, 0, std::max(1.0f, view.scale * 1.5f));
    // The knob's centre is one end radius from the track's end, so its smaller circle keeps an
    // even margin there.
    const float knobX = toggle.isOn ? p1.x - rounding : p0.x + rounding;
    list->AddCircleFilled(ImVec2(knobX, (p0.y + p1.y) / 2), rounding * 0.8f, IM_COL32(245, 245, 250, 255),
                          24);
}

void SceneRenderer::drawInput(ImDrawList* list, const View& view, const ScreenNode& node,
                              const InputField& field, bool editing) {
    const Rect& r = node.rect;
    const ImVec2 p0 = view.px(r.x, r.y), p1 = view.px(r.x + r.w, r.y + r.h);
    const float rounding = 8 * view.scale;
    list->AddRectFilled(p0, p1, IM_COL32(10, 14, 30, 220), rounding);
    list->AddRect(p0, p1, editing ? IM_COL32(255, 210, 80, 255) : IM_COL32(120, 135, 180, 255), rounding, 0,
                  std::max(1.0f, 2 * view.scale));
    // The text box from InputRouter::drawEditor has no background, so text drawn here as well
    // would show through it.
    if (editing) return;
    const bool empty = field.text.empty();
    // The inset of 10 and the size asked for below match the editor's, so the text keeps its place
    // when editing starts.
    const Rect inner{r.x + 10, r.y, r.w - 20, r.h};
    drawText(list, view, inner, empty ? field.placeholder : field.text, std::min(24.0f, r.h * 0.55f),
             empty ? IM_COL32(150, 155, 175, 255)
                   : toImColor(Color{1, 1, 1, 1}, node.greyed || !field.interactable),
             TextAlign::Left, false, false);
}

// [SECTION] Text

void SceneRenderer::drawText(ImDrawList* list, const View& view, const Rect& box, const std::string& text,
                             float size, ImU32 color, TextAlign align, bool bold, bool outline,
                             std::size_t visibleBytes) {
    const float maxW = box.w * view.scale, maxH = box.h * view.scale;
    const FittedText fit = fitText(fonts_, text, size * view.scale, bold, maxW, maxH);
    if (!fit.font) return;
    const float px = fit.px, lineH = fit.lineHeight();
    // Centres the block of lines in the box, then the text within its line: two lines of 30 with
    // 24-pixel text in a box of 100 start at 20 + 3 = 23.
    float y = view.offsetY + box.y * view.scale + (maxH - fit.lines.size() * lineH) / 2 + (lineH - px) / 2;
    const float left = view.offsetX + box.x * view.scale;
    const float o = std::max(1.0f, px * 0.075f);
    // The outline fades with the text, at 230/255 of its opacity.
    const ImU32 dark = IM_COL32(10, 8, 20, ((color >> IM_COL32_A_SHIFT) & 0xFF) * 230 / 255);
    const char* visibleEnd = text.data() + std::min(visibleBytes, text.size());
    fonts_.prepare(fit.font, text.data(), visibleEnd);
    for (const FittedLine& line : fit.lines) {
        // The fitted lines point into text itself, so comparing pointers tells how much of each
        // line is shown.
        if (line.begin > visibleEnd) break;
        const char* lineEnd = std::min(line.end, visibleEnd);
        if (lineEnd <= line.begin) {
            // An empty line draws nothing but still takes up its height.
            y += lineH;
            continue;
        }
        // Alignment uses the width of the whole line, not of the visible part, so a centred line
        // half typed out already starts at its final place.
        float x = left;
        if (align == TextAlign::Center)
            x += (maxW - line.width) / 2;
        else if (align == TextAlign::Right)
            x += maxW - line.width;
        x = std::floor(x);
        if (outline) {
            // Back to front: a shadow further down, four shifted copies as the outline, then the
            // text itself on top.
            list->AddText(fit.font, px, ImVec2(x, y + o * 1.8f), dark, line.begin, lineEnd);
            for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)})
                list->AddText(fit.font, px, ImVec2(x + d.x, y + d.y), dark, line.begin, lineEnd);
        }
        list->AddText(fit.font, px, ImVec2(x, y), color, line.begin, lineEnd);
        y += lineH;
    }
}

// [SECTION] Enemies and the transition

void SceneRenderer::drawEnemy(ImDrawList* list, const View& view, const ScreenNode& node,
                              const EnemyAnimation& enemy, double realTime) {
    const art::EnemyModel* model = art_.enemy(enemy.model);
    if (!model) return;
    const Rect& r = node.rect;
    // Fits the model into the node without distortion and stands it in the middle of the bottom
    // edge. A model of 100 x 100 with scale 1 in a node of 200 x 300 gets u = 2 and starts 100
    // below the node's top.
    const double u =
        std::min(r.w / model->width, r.h / model->height) * model->scale;  // reference units per model unit
    const double originX = r.x + r.w / 2 - model->width / 2 * u, originY = r.y + r.h - model->height * u;
    const double pixelScale = u * view.scale;

    art::ClipState state;
    state.clip = enemy.lastClip();
    state.time = enemy.clipTime();
    state.looping = enemy.looping();
    state.realTime = realTime;
    // A clip missing from the enemy's list leaves length at its default.
    if (auto it = enemy.clips.find(state.clip); it != enemy.clips.end()) state.length = it->second.length;

    for (std::size_t i = 0; i < model->layers.size(); ++i) {
        const art::LayerPose pose = art::poseOf(*model, model->layers[i], state);
        if (pose.alpha <= 0.01) continue;
        // The second pass lays the layer's flash texture over the first with the same pose, and is
        // left out when the flash is too faint to matter.
        for (int pass = 0; pass < 2; ++pass) {
            const bool flash = pass == 1;
            if (flash && pose.flash <= 0.02) break;
            const Texture& t = textures_.enemyLayer(*model, i, pixelScale, flash);
            if (!t.texture) continue;
            // Offsets and sizes are in painted pixels; dividing by the scale they were painted at
            // gives model units, so the layer lands in the right place whatever that scale was.
            // 120 pixels painted at 2 cover 60 units.
            const double k = 1.0 / t.paintedScale;
            const double xs[4] = {t.offsetX * k, (t.offsetX + t.width) * k, (t.offsetX + t.width) * k,
                                  t.offsetX * k};
            const double ys[4] = {t.offsetY * k, t.offsetY * k, (t.offsetY + t.height) * k,
                                  (t.offsetY + t.height) * k};
            ImVec2 q[4];
            for (int c = 0; c < 4; ++c) {
                // pose.m is an affine matrix stored by columns, with the shift in m[4] and m[5].
                // It works in model units; u and the origin are applied after it.
                const double mx = pose.m[0] * xs[c] + pose.m[2] * ys[c] + pose.m[4];
                const double my = pose.m[1] * xs[c] + pose.m[3] * ys[c] + pose.m[5];
                q[c] = view.px(static_cast<float>(originX + mx * u), static_cast<float>(originY + my * u));
            }
            // The flash fades with its layer: flash 0.5 on a layer at 0.8 is drawn at 0.4.
            const double a = flash ? pose.alpha * pose.flash : pose.alpha;
            const ImU32 color = IM_COL32(255, 255, 255, static_cast<int>(std::clamp(a, 0.0, 1.0) * 255));
            list->AddImageQuad(t.texture, q[0], q[1], q[2], q[3], ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                               ImVec2(0, 1), color);
        }
    }
}

void SceneRenderer::drawTransition(ImDrawList* list, const View& view, const ScreenNode& node,
                                   Animator& animator, double realTime) {
    // The result is not used: the fade goes by the time the trigger last fired, which has to be on
    // the same clock as realTime.
    animator.consumeTrigger("MakeTransition");
    const double fired = animator.lastTriggerTime("MakeTransition");
    if (fired < 0) return;
    const double age = realTime - fired;
    if (age < 0 || age > 1.0) return;
    // Darkens towards the moment the background changes (0.5 s after the trigger), then clears.
    const double a = age < 0.45 ? age / 0.45 : age < 0.6 ? 1.0 : 1.0 - (age - 0.6) / 0.4;
    const Rect& r = node.rect;
    // Full darkness lasts from 0.45 to 0.6 s and is gone at 1 s; at 0.8 s a is 0.5. The peak of
    // 220 out of 255 lets a little of the scene show through.
    list->AddRectFilled(view.px(r.x, r.y), view.px(r.x + r.w, r.y + r.h),
                        IM_COL32(4, 4, 12, static_cast<int>(std::clamp(a, 0.0, 1.0) * 220)));
}

}  // namespace tenfold::client
