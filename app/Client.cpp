#include "Client.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <cairo.h>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "devtools/ScenarioRunner.h"
#include "platform/SystemLanguage.h"

#ifndef TENFOLD_CONTENT_DIR
#define TENFOLD_CONTENT_DIR "content"
#endif

namespace tenfold::client {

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
    std::string error;
    session_ = GameSession::open(so, error);
    if (!session_) throw std::runtime_error(error);
    art_ = std::make_unique<art::ArtLibrary>(runtime().contentDir + "/art");

    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Keep the window's pixels in plain memory: no GL driver is loaded behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    window_ = SDL_CreateWindow("Tenfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    if (!options.offscreen)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());

    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    imguiPlatform_ = ImGui_ImplSDL2_InitForSDLRenderer(window_);
    imguiRenderer_ = ImGui_ImplSDLRenderer_Init(renderer_);
    if (!imguiPlatform_ || !imguiRenderer_) throw std::runtime_error("Dear ImGui could not start");

    textures_ = std::make_unique<TextureCache>(renderer_, *art_);
    sceneRenderer_ = std::make_unique<SceneRenderer>(*textures_, *art_, fonts_);
    sounds_ = std::make_unique<SoundBank>();
    if (!options.offscreen) audio_ = std::make_unique<AudioOutput>(*sounds_);
}

Client::~Client() {
    soundDirector_.reset();
    audio_.reset();
    textures_.reset();
    if (imguiRenderer_) ImGui_ImplSDLRenderer_Shutdown();
    if (imguiPlatform_) ImGui_ImplSDL2_Shutdown();
    if (imgui_) ImGui::DestroyContext(imgui_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    session_.reset();
    SDL_Quit();
}

int Client::run() {
    return options_.offscreen ? runScreenshot() : runInteractive();
}

// [SECTION] Drawing

void Client::refreshFonts(const View& view) {
    if (std::abs(fonts_.pixelScale() - view.scale) < 0.02f) return;
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    fonts_.build(view.scale);
    ImGui_ImplSDLRenderer_CreateFontsTexture();
}

void Client::render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = View::fit(w, h);
    refreshFonts(view_);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    layout_.build(runtime().sceneRoot());
    layout_.build(runtime().persistentRoot(), true);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    sceneRenderer_->draw(layout_, view_, list, runtime().clock().realTime(), input_.editing());
    input_.drawEditor(layout_, view_, fonts_);

    ImGui::Render();
    SDL_SetRenderDrawColor(renderer_, 8, 10, 22, 255);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    textures_->endFrame();
    if (soundDirector_) soundDirector_->update(runtime(), layout_);
    // Offscreen there is nothing to present, but the queued drawing must still be done each frame.
    if (options_.offscreen)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

bool Client::writePng(const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    for (auto& p : pixels) p |= 0xFF000000u;  // the frame is opaque
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, w, h, w * 4);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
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
            break;
        case SDL_WINDOWEVENT:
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

int Client::runInteractive() {
    if (audio_) soundDirector_ = std::make_unique<SoundDirector>(*audio_, *sounds_);
    Runtime& rt = runtime();
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    using Clock = std::chrono::steady_clock;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    auto last = Clock::now();
    render();  // the layout exists before the first event arrives
    for (;;) {
        SDL_Event e;
        bool running = true;
        while (SDL_PollEvent(&e))
            if (!handleEvent(e)) running = false;
        if (!running) break;
        const auto now = Clock::now();
        const double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        rt.frame(dt);
        if (rt.app().quitRequested()) break;
        for (const auto& url : rt.app().takeOpenedUrls()) SDL_OpenURL(url.c_str());
        render();
        // Without vsync, wait for the display's next refresh.
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        const double frame = 1.0 / refresh;
        if (!vsync && spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
    }
    session_->quit();  // the game saves as on quit
    return 0;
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
        if (i + 2 >= options_.frames) render();  // the last frames are drawn; effects see their age
    }
    render();
    if (!writePng(options_.screenshot)) {
        std::fprintf(stderr, "tenfold: cannot write %s: %s\n", options_.screenshot.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

}  // namespace tenfold::client
