// Mouse, touch, wheel and keyboard input, mapped to reference units and sent to the widget under
// the pointer: the same Button::press, Toggle::set and InputField::submit the tests call.
#pragma once

#include <SDL.h>

#include <string>

#include "FontSet.h"
#include "SceneRenderer.h"
#include "platform/Runtime.h"
#include "platform/ScreenLayout.h"

namespace tenfold::client {

class InputRouter {
public:
    // imguiWantsMouse: the pointer is over the text editor window, which takes the event itself.
    void handle(const SDL_Event& event, Runtime& runtime, const ScreenLayout& layout, const View& view,
                bool imguiWantsMouse);
    // The field being edited: an ImGui text box over it while the player types; Enter confirms.
    void drawEditor(const ScreenLayout& layout, const View& view, const FontSet& fonts);
    const SceneObject* editing() const { return editing_; }

private:
    void pointerDown(Runtime& runtime, const ScreenLayout& layout, float x, float y);
    void pointerMove(const ScreenLayout& layout, float x, float y);
    void pointerUp(const ScreenLayout& layout, float x, float y);
    void activate(SceneObject& object);
    void finishEditing(bool submit);

    SceneObject* pressed_ = nullptr;  // the widget under the pointer when it went down
    SceneObject* scrolling_ = nullptr;
    float downY_ = 0, scrollAtDown_ = 0;
    bool dragging_ = false, down_ = false;
    SceneObject* editing_ = nullptr;
    std::string buffer_;
    bool focusEditor_ = false;
};

}  // namespace tenfold::client
