/*
 * Brings up one Dear ImGui context with its two SDL backends and records what started, so that
 * takeDown undoes just that, both when the constructor fails and when the object is destroyed.
 */
#include "ImGuiOnSdl.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <stdexcept>

namespace tenfold::client {

ImGuiOnSdl::ImGuiOnSdl(SDL_Window* window, SDL_Renderer* renderer) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    platform_ = ImGui_ImplSDL2_InitForSDLRenderer(window);
    renderer_ = ImGui_ImplSDLRenderer_Init(renderer);
    // A constructor that throws never reaches its destructor, so the teardown is called by hand
    // here.
    if (!platform_ || !renderer_) {
        takeDown();
        throw std::runtime_error("Dear ImGui could not start");
    }
}

ImGuiOnSdl::~ImGuiOnSdl() {
    takeDown();
}

void ImGuiOnSdl::takeDown() {
    // The backends go before the context, because their shutdown still works on it.
    if (renderer_) ImGui_ImplSDLRenderer_Shutdown();
    if (platform_) ImGui_ImplSDL2_Shutdown();
    if (context_) ImGui::DestroyContext(context_);
    context_ = nullptr;
    platform_ = renderer_ = false;
}

}  // namespace tenfold::client
