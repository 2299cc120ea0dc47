// What the autoplayer plays with: a player's hands and eyes on a running game. It presses buttons
// that are on screen, taps the fight through the hit test, sees which objects are shown, and runs
// the game's frames, as the client's loop does. It never calls a rule: every change it makes to the
// game goes through a widget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "scenes/GameSession.h"

namespace tenfold::autoplay {

class PlayerHands {
public:
    explicit PlayerHands(GameSession& session) : session_(session) {}

    Runtime& rt() { return session_.runtime(); }
    GameSession& session() { return session_; }

    // The object at the path is on screen (it and all its parents active).
    bool shown(std::string_view path);
    // Presses the button at the path as a player's finger does: only a button on screen that takes
    // presses reacts. True when it reacted.
    bool press(std::string_view path);
    // Presses the button when it is on screen; the same as press, named for what the caller means.
    bool pressIfShown(std::string_view path) { return press(path); }
    // One tap in the middle of the fight (the daily boss's room while it is shown), through the hit
    // test: a window over the fight takes it instead. True when it landed on the tap area.
    bool tapFight();
    // Opens the panel of a tab unless it is open already; false when the tab would not open it.
    bool openTab(std::string_view name);
    // A panel of the tabs is open.
    bool panelOpen();
    // Closes the panel of the tab if it is open.
    void closeTab(std::string_view name);
    // Opens a panel of the tabs from its icon on the fight screen (Canvas/Fight/<name> shows
    // Canvas/Panels/<name>); false when the icon is not on screen.
    bool openFromFight(std::string_view name);
    // Closes a panel of the tabs by its own close button, if it is open.
    void closePanel(std::string_view name);

    // Runs the game for `seconds` at `fps` frames a second, and once for a single frame.
    void frames(double seconds, double fps);
    void frame(double dt);

    std::uint64_t tapsLanded() const { return tapsLanded_; }

    template <class T>
    T* component(std::string_view path) {
        SceneObject* o = rt().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

private:
    GameSession& session_;
    std::uint64_t tapsLanded_ = 0;
};

}  // namespace tenfold::autoplay
