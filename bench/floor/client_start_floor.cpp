// The floor of the client's start: the least an SDL program must do to show a frame as the client
// does and write it as the client does. SDL's offscreen video driver, a hidden 540 x 960 window on
// the software renderer, Dear ImGui on SDL's renderer with the client's two DejaVu fonts (English
// and Russian glyphs, one size each, built and rasterized as the client does), one frame of a panel
// and a line of text in each weight, its pixels read back and written by the client's PNG writer.
// It links only what that needs (SDL, Dear ImGui, libdeflate), so it also starts with only their
// libraries.
//
// Run by bench_client_start: client_start_floor FILE.png
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FontAtlasBuilder.h"
#include "FontTexture.h"
#include "GlyphRanges.h"
#include "PngWriter.h"

int main(int argc, char** argv) {
    using namespace tenfold::client;
    if (argc != 2) return 2;
    constexpr int kWidth = 540, kHeight = 960;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    // As the client: the pixels stay in plain memory, no GL driver behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) return 1;
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    ImFont* regular = io.Fonts->AddFontFromFileTTF(kRegularFontFile, 24, &config, kGlyphRanges);
    ImFont* bold = io.Fonts->AddFontFromFileTTF(kBoldFontFile, 24, &config, kGlyphRanges);
    FontAtlasBuilder glyphs;
    if (!regular || !bold || !glyphs.build(*io.Fonts)) return 1;
    auto fontTexture = std::make_unique<FontTexture>(renderer);
    if (!fontTexture->replace(*io.Fonts)) return 1;

    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddRectFilled({100, 300}, {440, 500}, IM_COL32(200, 60, 40, 255), 12);
    const std::string lines[2] = {"Level 1 \xd0\xa3\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c",
                                  "Tap to attack"};
    list->AddText(regular, 24, {120, 330}, IM_COL32_WHITE, lines[0].c_str());
    list->AddText(bold, 24, {120, 420}, IM_COL32_WHITE, lines[1].c_str());
    glyphs.need(regular, lines[0].data(), lines[0].data() + lines[0].size());
    glyphs.need(bold, lines[1].data(), lines[1].data() + lines[1].size());
    fontTexture->add(glyphs.takeDrawn());
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer, 8, 10, 22, 255);
    SDL_RenderClear(renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderFlush(renderer);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4) != 0)
        return 1;
    std::string error;
    const bool ok = writePng(argv[1], std::move(pixels), kWidth, kHeight, error);

    fontTexture.reset();
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 1;
}
