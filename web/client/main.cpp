// tenfold in the browser: starts the game once the page has read the store, then runs it on the
// browser's frames. The functions below are the page's hooks (visibility, page hide) and what the
// browser tests read: the state as the driver's `state` prints it, and where an object is drawn.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "WebClient.h"
#include "core/ContentError.h"
#include "devtools/GameState.h"

namespace {

std::unique_ptr<tenfold::web::WebClient>& client() {
    static std::unique_ptr<tenfold::web::WebClient> running;
    return running;
}

void frame() {
    if (client()) client()->frame();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tenfold_visibility(int hidden) {
    if (client()) client()->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void tenfold_pagehide() {
    if (client()) client()->pageHide();
}

// The game's state as JSON (the driver's `state`); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* tenfold_state() {
    static std::string text;
    text = client() ? tenfold::devtools::stateToJson(client()->runtime()).dump() : "null";
    return text.c_str();
}

// Where the object at a path is drawn, in canvas pixels: "x y w h", or "" when it is not shown.
EMSCRIPTEN_KEEPALIVE const char* tenfold_rect(const char* path) {
    static std::string text;
    text.clear();
    if (!client()) return text.c_str();
    tenfold::SceneObject* object = client()->runtime().find(path);
    const tenfold::ScreenNode* node = object ? client()->layout().find(object) : nullptr;
    if (!node) return text.c_str();
    const auto& v = client()->view();
    const auto p0 = v.px(node->rect.x, node->rect.y),
               p1 = v.px(node->rect.x + node->rect.w, node->rect.y + node->rect.h);
    text = std::to_string(p0.x) + " " + std::to_string(p0.y) + " " + std::to_string(p1.x - p0.x) + " " +
           std::to_string(p1.y - p0.y);
    return text.c_str();
}

// The sound as JSON: {"open": the device is open, "clips": how many, "ready": how many are made,
// "error": why the device did not open}.
EMSCRIPTEN_KEEPALIVE const char* tenfold_audio() {
    static std::string text;
    if (!client()) return "null";
    const auto& bank = client()->sounds();
    int ready = 0;
    for (std::size_t i = 0; i < bank.size(); ++i) ready += bank.isReady(static_cast<int>(i)) ? 1 : 0;
    const auto* audio = client()->audio();
    text = "{\"open\": " + std::string(audio && audio->isOpen() ? "true" : "false") +
           ", \"clips\": " + std::to_string(bank.size()) + ", \"ready\": " + std::to_string(ready) +
           ", \"error\": " + nlohmann::json(audio ? audio->error() : std::string()).dump() + "}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double tenfold_frames() {
    return client() ? static_cast<double>(client()->framesDrawn()) : 0;
}

}  // extern "C"

int main() {
    try {
        client() = std::make_unique<tenfold::web::WebClient>();
    } catch (const tenfold::ContentError& e) {
        std::fprintf(stderr, "tenfold: broken content: %s\n", e.what());
        EM_ASM({ Module.tenfoldFailed(UTF8ToString($0)); }, e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenfold: %s\n", e.what());
        EM_ASM({ Module.tenfoldFailed(UTF8ToString($0)); }, e.what());
        return 1;
    }
    EM_ASM({ Module.tenfoldStarted(); });
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
