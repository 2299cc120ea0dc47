// The game in a browser tab: the same rules and the desktop client's renderer, input and art on a
// canvas that fills the page, run from the browser's frames (no threads), saving to the browser's
// storage. A hidden tab is the game's pause (it saves); a tab that comes back resumes it, and the
// rules turn the time away into offline progress.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "AudioOutput.h"
#include "FontSet.h"
#include "FontTexture.h"
#include "ImGuiOnSdl.h"
#include "InputRouter.h"
#include "SceneRenderer.h"
#include "SoundBank.h"
#include "SoundDirector.h"
#include "TextureCache.h"
#include "art/ArtLibrary.h"
#include "comfort/KeyboardPlay.h"
#include "platform/ScreenLayout.h"
#include "scenes/GameSession.h"

namespace tenfold::web {

class WebClient {
public:
    // Throws std::runtime_error with a one-line reason when the game cannot start.
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // One browser frame: events, the rules for the wall time since the last frame, the picture.
    void frame();
    // The tab was hidden (true) or shown again (false).
    void visibility(bool hidden);
    // The page is going away: the game saves as when sent to the background.
    void pageHide();

    Runtime& runtime() { return session_->runtime(); }
    const ScreenLayout& layout() const { return layout_; }
    const client::View& view() const { return view_; }
    long long framesDrawn() const { return framesDrawn_; }
    // The sound device, once a tap or a key has opened it (browsers keep a page silent until then).
    const client::AudioOutput* audio() const { return audio_.get(); }
    const client::SoundBank& sounds() const { return sounds_; }

private:
    void fitCanvas();
    void draw();
    void serviceSession();
    // The game quit (a hidden tab pauses it, and a pause quits as on a phone): it has saved, and it
    // starts again from the store when the tab is shown.
    void quitGame();
    void startAgain();
    // A new game replaced the old one: nothing of the old scene may be held on to.
    void forgetScene();
    // Opens the sound device after the player's first gesture, makes a clip a frame on the main
    // loop (no worker thread in the page) and plays what the screen asks for.
    void updateSound();

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<art::ArtLibrary> art_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<client::ImGuiOnSdl> imgui_;
    std::unique_ptr<client::TextureCache> textures_;
    std::unique_ptr<client::FontTexture> fontTexture_;
    client::FontSet fonts_;
    std::unique_ptr<client::SceneRenderer> sceneRenderer_;
    ScreenLayout layout_;
    client::View view_;
    client::InputRouter input_;
    std::unique_ptr<KeyboardPlay> keyboard_;
    client::SoundBank sounds_;
    std::unique_ptr<client::AudioOutput> audio_;
    std::unique_ptr<client::SoundDirector> soundDirector_;
    bool gestured_ = false;
    double last_ = 0;
    bool hidden_ = false;
    bool quit_ = false;
    long long framesDrawn_ = 0;
};

}  // namespace tenfold::web
