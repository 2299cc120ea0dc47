#include "FontSet.h"

#include <filesystem>
#include <stdexcept>

namespace tenfold::client {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSizes[] = {14, 20, 28, 40, 60};  // reference units
}  // namespace

void FontSet::build(float pixelScale) {
    for (const char* f : {kRegular, kBold})
        if (!std::filesystem::exists(f))
            throw std::runtime_error(std::string(f) + ": font missing (fonts-dejavu-core)");
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fonts_.clear();
    // Latin with its supplement, general punctuation and a few signs, Cyrillic.
    ranges_ = {0x0020, 0x024F, 0x0400, 0x052F, 0x2000, 0x206F, 0x20A0,
               0x20BF, 0x2190, 0x2199, 0x2600, 0x2606, 0};
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    for (bool bold : {false, true})
        for (float size : kSizes) {
            const float px = std::max(6.0f, size * pixelScale);
            ImFont* font = io.Fonts->AddFontFromFileTTF(bold ? kBold : kRegular, px, &config, ranges_.data());
            if (!font) throw std::runtime_error("the DejaVu fonts could not be loaded");
            fonts_.push_back({px, bold, font});
        }
    io.Fonts->Build();
    scale_ = pixelScale;
}

ImFont* FontSet::pick(float pixelSize, bool bold) const {
    ImFont* best = nullptr;
    for (const auto& e : fonts_) {
        if (e.bold != bold) continue;
        best = e.font;
        if (e.pixelSize >= pixelSize * 0.95f) break;
    }
    return best;
}

}  // namespace tenfold::client
