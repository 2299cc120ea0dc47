// The desktop client: an SDL2 window with Dear ImGui drawing the runtime's widget tree in a
// portrait layout, input sent to the widgets, sound, and the application events of the platform.
// With ClientOptions::offscreen it runs on SDL's offscreen video driver and the software renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "ArtCache.h"
#include "AudioOutput.h"
#include "ClientOptions.h"
#include "FontSet.h"
#include "FontTexture.h"
#include "ImGuiOnSdl.h"
#include "InputRouter.h"
#include "SceneRenderer.h"
#include "SoundBank.h"
#include "SoundDirector.h"
#include "TextureCache.h"
#include "UiScale.h"
#include "art/ArtLibrary.h"
#include "comfort/KeyboardPlay.h"
#include "platform/Runtime.h"
#include "platform/ScreenLayout.h"
#include "scenes/GameSession.h"

namespace tenfold::client {

class Client {
public:
    // Opens the game (store, content, main scene) and the window. Throws std::runtime_error with a
    // one-line reason when the game or SDL cannot start.
    explicit Client(const ClientOptions& options);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The interactive loop, or the headless screenshot run. Returns the process exit code: 3 after a
    // start the store refused (the window showed why).
    int run();
    // A screenshot run of a game in memory keeps nothing and holds no device: once run() has
    // returned, the process may end without taking the game, the window and SDL apart.
    bool mayExitWithoutTeardown() const;

    // The running game; a scenario step that restarts the game replaces it.
    Runtime& runtime() { return session_->runtime(); }
    // Draws the current state of the widget tree (and presents it when there is a display).
    void render();
    // last: nothing is drawn after it, so the textures are let go before the frame is read.
    bool writePng(const std::string& file, bool last = false);

private:
    void openWindow();
    // Every hero's and artifact's icon has its art; throws ContentError naming the first that has not.
    void checkIcons() const;
    int runInteractive();
    // Feeds measured wall time to the rules, in frames no longer than a quarter second.
    void advanceRules(double elapsed);
    bool windowVisible() const;
    void draw();  // the layout as last built
    int runScreenshot();
    bool handleEvent(const SDL_Event& e);  // false: quit
    // Does what the game asked of its session (a backup to go back to); false when the game could
    // not start again.
    bool serviceSession();
    void refreshFonts(const View& view);
    // Keys the player pressed and released, sent to keyboard play unless a text is being typed.
    void handleKey(const SDL_Event& e);
    // The window follows the interface scale of the settings when it changes.
    void followUiScale();

    ClientOptions options_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<art::ArtLibrary> art_;
    std::optional<ArtCache> artCache_;  // the pictures painted by earlier runs
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<ImGuiOnSdl> imgui_;
    std::unique_ptr<TextureCache> textures_;
    FontSet fonts_;
    std::unique_ptr<FontTexture> fontTexture_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    ScreenLayout layout_;
    View view_;
    InputRouter input_;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<SoundDirector> soundDirector_;
    std::unique_ptr<KeyboardPlay> keyboard_;
    WindowSize normalWindow_;  // the window's size at an interface scale of 100 %
    WindowSize askedWindow_;   // the size the client last gave the window itself
    int appliedScale_ = 100;
    bool refused_ = false;  // the store refused the start: the screen says why, the exit code is 3
};

}  // namespace tenfold::client
