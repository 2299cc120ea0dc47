// The font atlas's glyphs as a texture of the renderer, made from the atlas's alpha pixels a strip
// at a time (Dear ImGui's own upload first makes a full RGBA copy of the atlas).
#pragma once

#include <SDL.h>
#include <imgui.h>

namespace tenfold::client {

// The same texture Dear ImGui's SDL renderer backend makes (RGBA, white with the glyphs' alpha,
// blended); it becomes the atlas's texture id and the atlas drops its pixels. Null when the renderer
// cannot make it.
SDL_Texture* uploadFontAtlas(SDL_Renderer* renderer, ImFontAtlas& atlas);

}  // namespace tenfold::client
