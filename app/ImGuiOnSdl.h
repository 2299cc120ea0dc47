// Dear ImGui on an SDL window and its renderer, set up as the desktop client and the web page both
// use it: no settings or log files, the cursor left to the game, the dark style. Taken down with
// the object, before the renderer and the window go.
#pragma once

struct ImGuiContext;
struct SDL_Renderer;
struct SDL_Window;

namespace tenfold::client {

class ImGuiOnSdl {
public:
    // Throws when a backend cannot start, leaving nothing of Dear ImGui behind.
    ImGuiOnSdl(SDL_Window* window, SDL_Renderer* renderer);
    ~ImGuiOnSdl();
    ImGuiOnSdl(const ImGuiOnSdl&) = delete;
    ImGuiOnSdl& operator=(const ImGuiOnSdl&) = delete;

private:
    void takeDown();
    ImGuiContext* context_ = nullptr;
    bool platform_ = false, renderer_ = false;
};

}  // namespace tenfold::client
