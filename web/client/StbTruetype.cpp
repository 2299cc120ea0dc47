// stb_truetype and stb_rect_pack for the client's font atlas builder (app/FontAtlasBuilder.cpp):
// the copies Dear ImGui compiles for itself in imgui_draw.cpp, with its settings, so the builder
// rasterizes a glyph exactly as Dear ImGui's own builder would. On the desktop they come from
// Debian's libstb, which Debian's Dear ImGui uses too.
#include <imgui.h>
#include <imgui_internal.h>

#define STBRP_ASSERT(x) \
    do {                \
        IM_ASSERT(x);   \
    } while (0)
#define STBRP_SORT ImQsort
#define STB_RECT_PACK_IMPLEMENTATION
#include <imstb_rectpack.h>

#define STBTT_malloc(x, u) ((void)(u), IM_ALLOC(x))
#define STBTT_free(x, u) ((void)(u), IM_FREE(x))
#define STBTT_assert(x) \
    do {                \
        IM_ASSERT(x);   \
    } while (0)
#define STBTT_fmod(x, y) ImFmod(x, y)
#define STBTT_sqrt(x) ImSqrt(x)
#define STBTT_pow(x, y) ImPow(x, y)
#define STBTT_fabs(x) ImFabs(x)
#define STBTT_ifloor(x) ((int)ImFloorSigned(x))
#define STBTT_iceil(x) ((int)ImCeil(x))
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>
