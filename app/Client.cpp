#include "Client.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BrowserLauncher.h"
#include "FontTexture.h"
#include "FramePacer.h"
#include "PngWriter.h"
#include "SaveTransferHooks.h"
#include "comfort/ComfortSettings.h"
#include "comfort/KeyBindings.h"
#include "core/ContentError.h"
#include "core/GameContent.h"
#include "devtools/ScenarioRunner.h"
#include "platform/SystemLanguage.h"
#include "scenes/SceneCatalog.h"

#ifndef TENFOLD_CONTENT_DIR
#define TENFOLD_CONTENT_DIR "content"
#endif

namespace tenfold::client {

namespace {

constexpr int kMinimumWidth = 270, kMinimumHeight = 480;  // half the reference size: still readable
constexpr double kLongestFrame = 0.25;  // a longer gap is fed to the rules in frames of this length
constexpr double kLongestCatchUp = 10;  // ... up to this much; a longer stall of the machine is lost

// Seconds of the performance counter: sub-millisecond wall time.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The GL driver's name for its renderer ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD
// Graphics 620"), read through a hidden window; empty when GL does not start.
std::string glRendererName() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        constexpr unsigned kGlRenderer = 0x1F01;
        using GetString = const unsigned char* (*)(unsigned);
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Mesa's llvmpipe and softpipe, the classic swrast: GL drawn by the processor, dearer than SDL's
// own software renderer for the same frame.
bool drawsInSoftware(std::string glRenderer) {
    for (char& c : glRenderer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* marker : {"llvmpipe", "softpipe", "swrast", "software"})
        if (glRenderer.find(marker) != std::string::npos) return true;
    return false;
}

// Input that shows the player is about, and window changes after which the screen must be fresh.
bool isPlayerActivity(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event != SDL_WINDOWEVENT_HIDDEN && e.window.event != SDL_WINDOWEVENT_MINIMIZED &&
                   e.window.event != SDL_WINDOWEVENT_FOCUS_LOST && e.window.event != SDL_WINDOWEVENT_LEAVE;
        default:
            return false;
    }
}

}  // namespace

// [SECTION] Start-up and shut-down

Client::Client(const ClientOptions& options) : options_(options) {
    SessionOptions so;
    so.profileDir = options.profileDir;
    so.systemLanguage = systemLanguageFromEnvironment();
    so.language = options.language;
    if (!options.contentDir.empty()) so.contentDir = options.contentDir;
    // A played game lives in the player's profile on the real clock and network; a screenshot run
    // starts a fresh game in memory on the manual clock, the same every time.
    so.useDefaultProfile = !options.offscreen;
    so.realClock = so.realNetwork = so.realReachability = !options.offscreen;
    // A player starts at the loader; a screenshot starts in the main game unless it asks otherwise.
    const std::string scene = options.scene.empty() ? (options.offscreen ? "main" : "loader") : options.scene;
    so.startScene = scene == "main" ? 1 : 0;
    std::string error;
    StoreFault refusal;
    session_ = GameSession::open(so, error, &refusal);
    if (!session_ && !refusal.ok()) {
        // The store refused the start and was left as it lies: the player is shown why, on a game
        // in memory that saves nothing, and the process ends with 3.
        std::fprintf(stderr, "tenfold: the game cannot start: %s\n", error.c_str());
        refused_ = true;
        so.profileDir.clear();
        so.useDefaultProfile = false;
        so.refusedStart = refusal;
        so.startScene = scenes::kRefusedScene;
        session_ = GameSession::open(so, error);
    }
    if (!session_) throw std::runtime_error(error);
    if (!session_->profileWarning().empty())
        std::fprintf(stderr, "tenfold: warning: %s\n", session_->profileWarning().c_str());
    // The pictures painted by earlier runs of this program from the same recipes, which then passed
    // their check already.
    art_ = std::make_unique<art::ArtLibrary>(runtime().contentDir + "/art", [this](std::uint64_t recipes) {
        artCache_ = ArtCache::forUser(recipes);
        return artCache_ && artCache_->recipesChecked();
    });
    if (artCache_) artCache_->markRecipesChecked();
    checkIcons();

    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    openWindow();

    imgui_ = std::make_unique<client::ImGuiOnSdl>(window_, renderer_);

    const auto& content = runtime().statics<scenes::LoadedContent>().content;
    const KeyBindings* bindings = content ? content->find<KeyBindings>() : nullptr;
    keyboard_ = std::make_unique<KeyboardPlay>(bindings ? *bindings : KeyBindings{});
    if (!options.offscreen && !refused_) installSaveTransfer(runtime());

    textures_ = std::make_unique<TextureCache>(renderer_, *art_);
    if (artCache_) textures_->keepPaintedIn(&*artCache_);
    fontTexture_ = std::make_unique<FontTexture>(renderer_);
    sceneRenderer_ = std::make_unique<SceneRenderer>(*textures_, *art_, fonts_);
    sounds_ = std::make_unique<SoundBank>();
    if (!options.offscreen) {
        audio_ = std::make_unique<AudioOutput>(*sounds_);
        if (audio_->isOpen())
            sounds_->synthesize();  // on a worker: each clip plays once it is made
        else
            std::fprintf(stderr, "tenfold: no audio device, playing without sound%s%s\n",
                         audio_->error().empty() ? "" : ": ", audio_->error().c_str());
    }
}

void Client::checkIcons() const {
    const auto& content = session_->runtime().statics<scenes::LoadedContent>().content;
    if (!content) return;
    // A hero or an artifact whose picture no recipe paints would show the generic icon in silence.
    for (const Hero& h : content->roster)
        if (!art_->hasRecipe(h.icon))
            throw ContentError(content->dir + "/roster.json", "#" + std::to_string(h.id) + " " + h.name,
                               "icon", "names no art ('" + h.icon + "')");
    for (const Artifact& a : content->artifacts)
        if (!art_->hasRecipe(a.icon))
            throw ContentError(content->dir + "/artifacts.json", "#" + std::to_string(a.id) + " " + a.name,
                               "icon", "names no art ('" + a.icon + "')");
}

void Client::openWindow() {
    using Renderer = ClientOptions::Renderer;
    bool software = options_.offscreen || options_.renderer == Renderer::Software;
    if (!software && options_.renderer == Renderer::Auto) {
        const std::string gl = glRendererName();
        software = gl.empty() || drawsInSoftware(gl);
        runtime().log().write("client: the GL driver is " + (gl.empty() ? std::string("missing") : gl) +
                              (software ? "; drawing with the software renderer" : "; drawing with GL"));
    }
    Uint32 flags = options_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    if (!software) flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow("Tenfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, std::min(kMinimumWidth, options_.width),
                             std::min(kMinimumHeight, options_.height));
    normalWindow_ = {options_.width, options_.height};
    appliedScale_ = comfort::kNormalScale;
    if (!options_.offscreen) followUiScale();
    if (!software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        // The window's pixels stay in plain memory, put on screen by the video driver itself (shared
        // memory on X11): no GL driver is loaded behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
}

Client::~Client() {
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

int Client::run() {
    const int code = options_.offscreen ? runScreenshot() : runInteractive();
    return refused_ && code == 0 ? 3 : code;
}

bool Client::mayExitWithoutTeardown() const {
    return options_.offscreen && !audio_ && session_ && session_->keepsNothing();
}

// [SECTION] Drawing

void Client::refreshFonts(const View& view) {
    if (fontTexture_ && std::abs(fonts_.pixelScale() - view.scale) < 0.02f && !fonts_.missedSizes()) return;
    if (!fontTexture_) fontTexture_ = std::make_unique<FontTexture>(renderer_);
    fonts_.build(view.scale, FontSet::sizesIn(runtime()));
    // The texture holds the atlas now (glyphs come as texts need them): the atlas keeps no copy.
    if (!fontTexture_->replace(*ImGui::GetIO().Fonts))
        throw std::runtime_error(std::string("no texture for the fonts: ") + SDL_GetError());
}

void Client::render() {
    layout_.build(runtime());
    draw();
}

void Client::draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = View::fit(w, h);
    // Below 100 % the layout shrinks inside the window, about its middle.
    if (const float share = layoutShare(comfort::uiScale(runtime().prefs())); share < 1) {
        view_.scale *= share;
        view_.offsetX = std::floor((w - 540 * view_.scale) / 2);
        view_.offsetY = std::floor((h - 960 * view_.scale) / 2);
    }
    refreshFonts(view_);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    ImDrawList* list = ImGui::GetBackgroundDrawList();
    sceneRenderer_->draw(layout_, view_, list, runtime().clock().realTime(), input_.editing());
    sceneRenderer_->drawNumberTip(list, view_, layout_, runtime().pointer(), runtime().clock().realTime());
    input_.drawEditor(layout_, view_, fonts_);
    fontTexture_->add(fonts_.takeDrawnGlyphs());

    ImGui::Render();
    SDL_SetRenderDrawColor(renderer_, 8, 10, 22, 255);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    textures_->endFrame();
    // Offscreen there is nothing to present, but the queued drawing must still be done each frame.
    if (options_.offscreen)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

bool Client::writePng(const std::string& file, bool last) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (last) {
        // Nothing is drawn after this frame, which the window holds: the textures that made it go
        // before its pixels are read and compressed.
        textures_->clear();
        fontTexture_.reset();
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    std::string error;  // the frame is opaque: written as RGB
    return client::writePng(file, std::move(pixels), w, h, error);
}

// [SECTION] Running

bool Client::handleEvent(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    Runtime& rt = runtime();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) return false;
            handleKey(e);
            break;
        case SDL_KEYUP:
            handleKey(e);
            break;
        case SDL_WINDOWEVENT:
            // A size the player gave the window is its size at the scale in force.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                !(WindowSize{e.window.data1, e.window.data2} == askedWindow_))
                normalWindow_ = normalSizeOf({e.window.data1, e.window.data2}, appliedScale_);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.sendFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) rt.sendFocus(false);
            break;
        // Only a mobile system sends the game to the background; a minimised desktop window plays on.
        case SDL_APP_WILLENTERBACKGROUND:
            rt.sendPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            rt.sendPause(false);
            break;
        case SDL_APP_TERMINATING:
            return false;
        default:
            break;
    }
    input_.handle(e, rt, layout_, view_, ImGui::GetIO().WantCaptureMouse);
    return true;
}

void Client::advanceRules(double elapsed) {
    Runtime& rt = runtime();
    for (double left = std::min(elapsed, kLongestCatchUp); left > 0 && !rt.app().quitRequested();) {
        const double dt = std::min(left, kLongestFrame);
        rt.frame(dt);
        left -= dt;
    }
}

void Client::handleKey(const SDL_Event& e) {
    if (!keyboard_) return;
    const char* name = SDL_GetKeyName(e.key.keysym.sym);
    if (e.type == SDL_KEYUP) {
        keyboard_->keyUp(name);
        return;
    }
    // Typing goes to the text being edited; shortcuts with Ctrl or Alt are not the game's keys.
    if (input_.editing() || ImGui::GetIO().WantTextInput || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
        return;
    keyboard_->keyDown(runtime(), name, e.key.repeat != 0);
}

void Client::followUiScale() {
    const int scale = comfort::uiScale(runtime().prefs());
    if (scale == appliedScale_ && askedWindow_.w > 0) return;
    appliedScale_ = scale;
    if (SDL_GetWindowFlags(window_) &
        (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
        return;
    SDL_Rect room{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(display, &room) != 0) room = SDL_Rect{};
    // The frame (title bar, borders) takes room too, and the window moves so that all of it stays
    // on the display: a grown window kept at its old place ran off the bottom of the screen.
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = WindowFrame{};
    const ScreenArea area{room.x, room.y, room.w, room.h};
    const WindowSize wanted = windowForScale(normalWindow_, scale, roomInside(area, frame));
    WindowSize now;
    SDL_GetWindowSize(window_, &now.w, &now.h);
    askedWindow_ = wanted;
    if (!(wanted == now)) SDL_SetWindowSize(window_, wanted.w, wanted.h);
    WindowPos at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    const WindowPos placed = placeInArea(at, wanted, area, frame);
    if (!(placed == at)) SDL_SetWindowPosition(window_, placed.x, placed.y);
}

bool Client::windowVisible() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

int Client::runInteractive() {
    if (audio_) soundDirector_ = std::make_unique<SoundDirector>(*audio_, *sounds_);
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    FramePacer::Rates rates;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rates.refresh = mode.refresh_rate;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    FramePacer pacer(rates, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0, secondsNow());

    double last = secondsNow();
    render();  // the layout exists before the first event arrives
    for (;;) {
        SDL_Event e;
        bool running = true;
        while (SDL_PollEvent(&e)) {
            if (!handleEvent(e)) running = false;
            if (isPlayerActivity(e)) pacer.noteInput(secondsNow());
        }
        if (!running) break;
        const double now = secondsNow();
        pacer.setVisible(windowVisible(), now);
        keyboard_->update(runtime());  // a held tap key taps on as the rate allows
        advanceRules(now - last);
        last = now;
        if (!serviceSession()) return 1;
        Runtime& rt = runtime();
        if (rt.app().quitRequested()) break;
        for (const auto& url : rt.app().takeOpenedUrls()) openInBrowser(rt, url);
        followUiScale();
        layout_.build(rt);
        if (soundDirector_) soundDirector_->update(rt, layout_);
        if (pacer.shouldDraw(now)) {
            draw();
            pacer.presented(secondsNow());
        }
        const double sleep = pacer.sleepAfterTurn(secondsNow());
        if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    session_->quit();  // the game saves as on quit
    return 0;
}

bool Client::serviceSession() {
    const std::uint64_t before = session_->starts();
    std::string error;
    if (!session_->serviceRequests(error)) {
        std::fprintf(stderr, "tenfold: %s\n", error.c_str());
        if (!session_->hasRuntime()) return false;
    }
    // A backup the player chose started a new game: nothing of the old scene may be held on to.
    if (session_->starts() != before) {
        input_ = InputRouter{};
        keyboard_->releaseAll();
        if (!options_.offscreen && !refused_) installSaveTransfer(runtime());
    }
    return true;
}

int Client::runScreenshot() {
    if (!options_.script.empty()) {
        devtools::ScenarioRunner runner(*session_);
        std::string error;
        if (!runner.runFile(options_.script, error)) {
            std::fprintf(stderr, "tenfold: %s\n", error.c_str());
            return 2;
        }
    }
    for (long long i = 0; i < options_.frames; ++i) {
        runtime().frame(1.0 / 60);
        if (!serviceSession()) return 1;
        if (i + 2 >= options_.frames) render();  // the last frames are drawn; effects see their age
    }
    if (options_.frames < 1) render();  // otherwise the last frame is drawn already
    if (!writePng(options_.screenshot, true)) {
        std::fprintf(stderr, "tenfold: cannot write %s: %s\n", options_.screenshot.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

}  // namespace tenfold::client
