#include "WebClient.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "comfort/KeyBindings.h"
#include "core/GameContent.h"
#include "platform/BrowserPrefStore.h"
#include "scenes/SceneCatalog.h"

namespace tenfold::web {

namespace {

constexpr double kLongestFrame = 0.25;  // a longer gap is fed to the rules in frames of this length
constexpr double kLongestCatchUp = 10;  // ... up to this much; the rest is the rules' offline time

double secondsNow() {
    return emscripten_get_now() / 1000.0;
}

// The browser's language in the locale variables' form ("ru-RU" -> "ru_RU").
std::string browserLanguage() {
    char buffer[64] = {0};
    EM_ASM({ stringToUTF8(String(navigator.language || "en"), $0, $1); }, buffer,
           static_cast<int>(sizeof buffer));
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

// A seed from the browser's cryptographic randomness.
std::uint32_t browserSeed() {
    return static_cast<std::uint32_t>(EM_ASM_DOUBLE({
        const a = new Uint32Array(1);
        crypto.getRandomValues(a);
        return a[0];
    }));
}

}  // namespace

WebClient::WebClient() {
    SessionOptions so;
    so.contentDir = "/content";
    so.systemLanguage = browserLanguage();
    so.seed = browserSeed();
    so.realClock = so.realNetwork = so.realReachability = true;
    so.startScene = 0;  // the loader, which opens the tutorial on a first start
    so.openStore = [](std::string& error, StoreRecovery& recovery) -> std::unique_ptr<PrefStore> {
        return BrowserPrefStore::open(error, recovery, SystemDeviceClock().now());
    };
    so.takeStoreBackup = [](PrefStore&, std::string& error) {
        return BrowserPrefStore::takeBackup(SystemDeviceClock().now(), error);
    };
    so.listStoreBackups = &BrowserPrefStore::listBackups;
    so.openStoreBackup = &BrowserPrefStore::openBackup;
    so.restoreStoreBackup = [](const BackupInfo& backup, StoreRecovery& recovery, std::string& error) {
        return BrowserPrefStore::restoreBackup(backup, SystemDeviceClock().now(), recovery, error);
    };
    std::string error;
    session_ = GameSession::open(so, error);
    if (!session_) throw std::runtime_error(error);
    art_ = std::make_unique<art::ArtLibrary>(runtime().contentDir + "/art");

    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Touches arrive as the left mouse button, so a tap goes through the same hit test as a click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    window_ = SDL_CreateWindow("Tenfold", 0, 0, 540, 960, 0);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    // WebGL, unless the browser draws WebGL itself in software (SwiftShader, llvmpipe), where SDL's
    // software renderer draws the same frames for less; ?renderer=gl or ?renderer=software chooses.
    // clang-format off
    const bool software = EM_ASM_INT({
        const asked = new URLSearchParams(location.search).get("renderer");
        if (asked === "software" || asked === "gl") return asked === "software" ? 1 : 0;
        try {
            const gl = document.createElement("canvas").getContext("webgl");
            if (!gl) return 1;
            const info = gl.getExtension("WEBGL_debug_renderer_info");
            const name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
            const lose = gl.getExtension("WEBGL_lose_context");
            if (lose) lose.loseContext();
            return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }) != 0;
    // clang-format on
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    fitCanvas();

    imgui_ = std::make_unique<client::ImGuiOnSdl>(window_, renderer_);

    const auto& content = runtime().statics<scenes::LoadedContent>().content;
    const KeyBindings* bindings = content ? content->find<KeyBindings>() : nullptr;
    keyboard_ = std::make_unique<KeyboardPlay>(bindings ? *bindings : KeyBindings{});
    textures_ = std::make_unique<client::TextureCache>(renderer_, *art_);
    fontTexture_ = std::make_unique<client::FontTexture>(renderer_);
    sceneRenderer_ = std::make_unique<client::SceneRenderer>(*textures_, *art_, fonts_);
    last_ = secondsNow();
    layout_.build(runtime());
}

WebClient::~WebClient() {
    soundDirector_.reset();
    audio_.reset();
    textures_.reset();
    fontTexture_.reset();
    imgui_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    session_.reset();
    SDL_Quit();
}

// The canvas's drawing buffer follows its size on the page (the page makes it fill the screen).
void WebClient::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const int w = std::max(1, static_cast<int>(std::lround(cssW))),
              h = std::max(1, static_cast<int>(std::lround(cssH)));
    int now = 0, nowH = 0;
    SDL_GetWindowSize(window_, &now, &nowH);
    if (now != w || nowH != h) SDL_SetWindowSize(window_, w, h);
}

void WebClient::visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    last_ = secondsNow();  // the time away is the rules' offline time, not frames
    if (!hidden) {
        if (quit_) return startAgain();
        runtime().sendFocus(true);
        runtime().sendPause(false);
        return;
    }
    Runtime& rt = runtime();
    rt.sendFocus(false);
    rt.sendPause(true);
    if (rt.app().quitRequested()) quitGame();
    rt.prefs().commit();  // no frame runs while the tab is hidden
}

void WebClient::pageHide() {
    if (!hidden_) visibility(true);
    if (!quit_) quitGame();
}

void WebClient::quitGame() {
    if (quit_) return;
    session_->quit();
    runtime().prefs().commit();
    quit_ = true;
}

void WebClient::startAgain() {
    std::string error;
    quit_ = false;
    if (!session_->restart(error, /*saveOnQuit=*/false)) {
        emscripten_log(EM_LOG_ERROR, "tenfold: %s", error.c_str());
        return;
    }
    forgetScene();
}

void WebClient::forgetScene() {
    input_ = client::InputRouter{};
    if (audio_) soundDirector_ = std::make_unique<client::SoundDirector>(*audio_, sounds_);
    keyboard_->releaseAll();
    if (session_->hasRuntime()) layout_.build(runtime());
}

void WebClient::serviceSession() {
    const std::uint64_t before = session_->starts();
    std::string error;
    if (!session_->serviceRequests(error)) emscripten_log(EM_LOG_ERROR, "tenfold: %s", error.c_str());
    if (session_->starts() != before) forgetScene();
}

void WebClient::frame() {
    if (!session_->hasRuntime() || quit_) return;
    fitCanvas();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN)
            gestured_ = true;
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (e.type == SDL_KEYUP)
                keyboard_->keyUp(name);
            else if (!input_.editing() && !ImGui::GetIO().WantTextInput &&
                     !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
                keyboard_->keyDown(runtime(), name, e.key.repeat != 0);
        }
        input_.handle(e, runtime(), layout_, view_, ImGui::GetIO().WantCaptureMouse);
    }
    const double now = secondsNow();
    keyboard_->update(runtime());
    Runtime& rt = runtime();
    for (double left = std::min(now - last_, kLongestCatchUp); left > 0;) {
        const double dt = std::min(left, kLongestFrame);
        rt.frame(dt);
        left -= dt;
    }
    last_ = now;
    // A quit of the game's own (not a hidden tab) saves and starts it again, as a relaunch would.
    if (rt.app().quitRequested()) {
        quitGame();
        startAgain();
    }
    serviceSession();
    // The update window's page is the version service's root, which is this page: it is loaded
    // again (its newest build). The web links open in a new tab.
    for (const auto& url : runtime().app().takeOpenedUrls())
        EM_ASM({ Module.tenfoldOpen(UTF8ToString($0)); }, url.c_str());
    layout_.build(runtime());
    updateSound();
    draw();
}

// web/client/audio.js: brings in what SDL's web audio calls of emscripten's library.
extern "C" void tenfold_audio_library();

void WebClient::updateSound() {
    if (!audio_ && gestured_) {
        tenfold_audio_library();
        audio_ = std::make_unique<client::AudioOutput>(sounds_);
        if (audio_->isOpen())
            soundDirector_ = std::make_unique<client::SoundDirector>(*audio_, sounds_);
        else
            emscripten_log(EM_LOG_WARN, "tenfold: no audio device, playing without sound%s%s",
                           audio_->error().empty() ? "" : ": ", audio_->error().c_str());
    }
    if (!soundDirector_) return;
    sounds_.makeNext();
    soundDirector_->update(runtime(), layout_);
}

void WebClient::draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = client::View::fit(w, h);
    if (std::abs(fonts_.pixelScale() - view_.scale) >= 0.02f || fonts_.missedSizes()) {
        fonts_.build(view_.scale, client::FontSet::sizesIn(runtime()));
        fontTexture_->replace(*ImGui::GetIO().Fonts);
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    sceneRenderer_->draw(layout_, view_, ImGui::GetBackgroundDrawList(), runtime().clock().realTime(),
                         input_.editing());
    input_.drawEditor(layout_, view_, fonts_);
    fontTexture_->add(fonts_.takeDrawnGlyphs());
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer_, 8, 10, 22, 255);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    textures_->endFrame();
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
}

}  // namespace tenfold::web
