/*
 * Turns scene paths into presses and taps on the session's current runtime. The open and close
 * helpers look at the panel before pressing and, when opening, look again afterwards, so their
 * result reports what is shown and not merely that a button reacted. Frames advance the game and
 * then handle its quit or other session requests.
 */
#include "autoplay/PlayerHands.h"

#include <cmath>

#include "platform/HitTest.h"
#include "platform/ScreenLayout.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameModules.h"

namespace tenfold::autoplay {

bool PlayerHands::shown(std::string_view path) {
    SceneObject* o = rt().find(path);
    return o && o->activeInHierarchy();
}

bool PlayerHands::press(std::string_view path) {
    SceneObject* o = rt().find(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->press();
}

bool PlayerHands::tapFight() {
    Runtime& now = rt();
    SceneObject* area = fightTapArea(now);
    if (!area || !area->activeInHierarchy()) return false;
    ScreenLayout layout;
    layout.build(now);
    const ScreenNode* node = layout.find(area);
    if (!node) return false;
    // One look at the screen serves both to find the area and to see where the finger lands.
    const bool landed =
        tapAt(now, layout, node->rect.x + node->rect.w / 2, node->rect.y + node->rect.h / 2) == area;
    tapsLanded_ += landed ? 1 : 0;
    return landed;
}

bool PlayerHands::openTab(std::string_view name) {
    const std::string panel = "Canvas/Panels/" + std::string(name);
    if (shown(panel)) return true;
    press("Canvas/Tabs/" + std::string(name));
    return shown(panel);
}

bool PlayerHands::panelOpen() {
    SceneObject* panels = rt().find("Canvas/Panels");
    if (!panels) return false;
    for (const auto& panel : panels->children())
        if (panel->activeSelf()) return true;
    return false;
}

void PlayerHands::closeTab(std::string_view name) {
    const std::string panel = "Canvas/Panels/" + std::string(name);
    // The same tab button opens and closes the panel, so pressing it while the panel is hidden
    // would open it.
    if (shown(panel)) press("Canvas/Tabs/" + std::string(name));
}

bool PlayerHands::openFromFight(std::string_view name) {
    const std::string panel = "Canvas/Panels/" + std::string(name);
    if (shown(panel)) return true;
    press("Canvas/Fight/" + std::string(name));
    return shown(panel);
}

void PlayerHands::closePanel(std::string_view name) {
    const std::string panel = "Canvas/Panels/" + std::string(name);
    if (shown(panel)) press(panel + "/Close");
}

void PlayerHands::frame(double dt) {
    if (session_.hasQuit()) return;
    rt().frame(dt);
    std::string error;
    // A quit is handled before other requests; a failed request is logged only while a runtime
    // exists to hold the log.
    if (rt().app().quitRequested())
        session_.quit();
    else if (!session_.serviceRequests(error) && session_.hasRuntime())
        rt().log().write("autoplay: " + error);
}

void PlayerHands::frames(double seconds, double fps) {
    // Rounds to whole frames: 1.5 s at 60 fps is 90 frames, while 0.005 s is none. A quit ends the
    // loop early.
    const auto count = static_cast<long long>(std::llround(seconds * fps));
    for (long long i = 0; i < count && !session_.hasQuit(); ++i) frame(1.0 / fps);
}

}  // namespace tenfold::autoplay
