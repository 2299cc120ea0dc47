/*
 * Turns SDL events into presses, scrolls and edits of the scene's widgets. handle maps window
 * positions to reference units and passes them to pointerDown, pointerMove and pointerUp, which
 * share the state of one gesture: the pressed widget, the scroll view and where both began. A
 * release on the widget that was pressed ends in activate. For an input field that only opens the
 * edit, which drawEditor then shows each frame as a text box until Enter or finishEditing closes
 * it.
 */
#include "InputRouter.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "platform/HitTest.h"

namespace tenfold::client {

namespace {
constexpr float kDragThreshold = 10;  // reference units before a press becomes a scroll
}

void InputRouter::handle(const SDL_Event& e, Runtime& rt, const ScreenLayout& layout, const View& view,
                         bool imguiWantsMouse) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // Both conditions count: with no field open, the press goes to the scene even if ImGui
            // claims the mouse.
            if (imguiWantsMouse && editing_) break;
            pointerDown(rt, layout, view.toRefX(e.button.x), view.toRefY(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A mouse that moves rests on the screen (a finger's motion comes as a touch).
            rt.pointer().hovering = e.motion.which != SDL_TOUCH_MOUSEID;
            rt.pointer().x = view.toRefX(e.motion.x);
            rt.pointer().y = view.toRefY(e.motion.y);
            pointerMove(layout, rt.pointer().x, rt.pointer().y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            rt.pointer().x = view.toRefX(e.button.x);
            rt.pointer().y = view.toRefY(e.button.y);
            rt.pointer().held = false;
            pointerUp(layout, rt.pointer().x, rt.pointer().y);
            break;
        case SDL_MOUSEWHEEL: {
            if (const ScreenNode* n = layout.scrollAt(rt.pointer().x, rt.pointer().y)) {
                auto* s = n->object->getComponent<ScrollView>();
                // The furthest scroll is what the content has beyond the view: 900 units in a view
                // of 600 allow 0 to 300, and content shorter than the view allows only 0.
                const float most = std::max(0.0f, layout.contentHeight(*n->object) - n->rect.h);
                s->scroll = std::clamp(s->scroll - e.wheel.preciseY * 60.0f, 0.0f, most);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) rt.pointer().hovering = false;
            break;
        default:
            break;
    }
    // A field that has left the layout can no longer be edited; its typed text is dropped, not
    // submitted.
    if (editing_ && !layout.find(editing_)) finishEditing(false);
}

void InputRouter::pointerDown(Runtime& rt, const ScreenLayout& layout, float x, float y) {
    rt.pointer().x = x;
    rt.pointer().y = y;
    down_ = true;
    rt.pointer().held = true;
    rt.pointer().heldSince = rt.clock().realTime();
    dragging_ = false;
    const ScreenNode* hit = hitTest(layout, x, y);
    pressed_ = hit ? hit->object : nullptr;
    // Pressing anything but the edited field submits its text before the new press can activate
    // something.
    if (editing_ && pressed_ != editing_) finishEditing(true);
    const ScreenNode* scroll = layout.scrollAt(x, y);
    scrolling_ = scroll ? scroll->object : nullptr;
    downY_ = y;
    scrollAtDown_ = scrolling_ ? scrolling_->getComponent<ScrollView>()->scroll : 0;
}

void InputRouter::pointerMove(const ScreenLayout& layout, float, float y) {
    // The scroll view may have left the layout since the press, so it is looked up again on each
    // move.
    if (!down_ || !scrolling_ || !layout.find(scrolling_)) return;
    // Pressed at 100, a move to 110 is still a press and one to 111 starts a drag. It stays a drag
    // until the next press, even if the pointer comes back.
    if (!dragging_ && std::abs(y - downY_) > kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    pressed_ = nullptr;  // a drag scrolls and presses nothing
    const ScreenNode* n = layout.find(scrolling_);
    const float most = std::max(0.0f, layout.contentHeight(*scrolling_) - n->rect.h);
    // Worked out from the scroll and position at the press, not from the last move, so a drag past
    // the end must come back as far before the content moves again.
    scrolling_->getComponent<ScrollView>()->scroll = std::clamp(scrollAtDown_ - (y - downY_), 0.0f, most);
}

void InputRouter::pointerUp(const ScreenLayout& layout, float x, float y) {
    down_ = false;
    // Cleared whatever follows, so a release without a new press activates nothing.
    SceneObject* target = std::exchange(pressed_, nullptr);
    scrolling_ = nullptr;
    if (!target || dragging_) return;
    // Sliding off the widget before letting go cancels the press.
    const ScreenNode* hit = hitTest(layout, x, y);
    if (hit && hit->object == target) activate(*target);
}

void InputRouter::activate(SceneObject& o) {
    if (auto* b = o.getComponent<Button>()) b->press();
    if (auto* t = o.getComponent<Toggle>()) t->set(!t->isOn);
    if (auto* f = o.getComponent<InputField>(); f && f->interactable && f->isActive()) {
        editing_ = &o;
        // The player types into a copy; the field itself is changed through submit.
        buffer_ = f->text;
        focusEditor_ = true;
    }
}

void InputRouter::finishEditing(bool submit) {
    SceneObject* o = std::exchange(editing_, nullptr);
    if (!submit || !o) return;
    // Opening a field and leaving it unchanged submits nothing.
    if (auto* f = o->getComponent<InputField>(); f && buffer_ != f->text) f->submit(buffer_);
}

void InputRouter::drawEditor(const ScreenLayout& layout, const View& view, const FontSet& fonts) {
    if (!editing_) return;
    const ScreenNode* node = layout.find(editing_);
    auto* field = editing_->getComponent<InputField>();
    if (!node || !field) {
        editing_ = nullptr;
        return;
    }
    const Rect& r = node->rect;
    const float fontPx = std::min(24.0f, r.h * 0.55f) * view.scale;
    ImFont* font = fonts.pick(fontPx, false);
    ImGui::SetNextWindowPos(view.px(r.x, r.y));
    ImGui::SetNextWindowSize(ImVec2(r.w * view.scale, r.h * view.scale));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##editor", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    // Half the spare height goes above the text to centre it: a box of 40 pixels with a font of 22
    // gets 9.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(10 * view.scale, (r.h * view.scale - font->FontSize) / 2));
    if (focusEditor_) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-1);
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
    if (field->content == InputField::Content::Integer) flags |= ImGuiInputTextFlags_CharsDecimal;
    const bool confirmed = ImGui::InputTextWithHint("##text", field->placeholder.c_str(), &buffer_, flags);
    fonts.prepare(font, buffer_.data(), buffer_.data() + buffer_.size());
    fonts.prepare(font, field->placeholder.data(), field->placeholder.data() + field->placeholder.size());
    if (field->characterLimit > 0 && static_cast<int>(buffer_.size()) > field->characterLimit)
        buffer_.resize(static_cast<std::size_t>(field->characterLimit));
    const bool active = ImGui::IsItemActive();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Enter submits even unchanged text, unlike finishEditing. Both clear editing_ first, so
    // whatever submit sets off finds no open editor.
    if (confirmed) {
        const std::string typed = buffer_;
        editing_ = nullptr;
        if (!field->submit(typed)) buffer_ = field->text;
    } else if (!active && !focusEditor_)
        finishEditing(true);
    // Cleared only after the check above: in the frame that asks for the keyboard the box is not
    // active yet and would otherwise count as left.
    focusEditor_ = false;
}

}  // namespace tenfold::client
