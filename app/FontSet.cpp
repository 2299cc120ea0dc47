/*
 * Chooses which font sizes to build for the texts in the scenes, and picks one of those fonts for
 * each text drawn. sizesIn() gathers sizes in reference units, and build() thins them to a ladder,
 * scales them to window pixels and fills the ImGui atlas. pick() then searches the sorted fonts
 * and notes sizes that were too large, which the next build() adds to those it is given.
 */
#include "FontSet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "FontLadder.h"
#include "GlyphRanges.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::client {

namespace {
constexpr float kFallbackSize = 24;  // when nothing is built yet

// Input fields draw their text at this size (SceneRenderer, InputRouter).
float inputTextSize(const SceneObject& o) {
    // A field 40 high gets 22; one 60 high would get 33 and is held at 24.
    return std::min(24.0f, o.rect.h * 0.55f);
}

void collect(SceneObject& o, std::vector<TextSize>& out) {
    if (const auto* label = o.getComponent<Label>()) out.push_back({label->fontSize, label->bold});
    if (o.getComponent<InputField>()) out.push_back({inputTextSize(o), false});
    for (const auto& child : o.children()) collect(*child, out);
}

}  // namespace

std::vector<TextSize> FontSet::sizesIn(Runtime& runtime) {
    std::vector<TextSize> sizes;
    collect(runtime.sceneRoot(), sizes);
    collect(runtime.persistentRoot(), sizes);
    return sizes;
}

void FontSet::build(float pixelScale, const std::vector<TextSize>& wanted) {
    for (auto [path, data] :
         {std::pair{kRegularFontFile, &regularFile_}, std::pair{kBoldFontFile, &boldFile_}}) {
        // A file already mapped by an earlier build is used again.
        if (!data->empty()) continue;
        if (!data->open(path))
            throw std::runtime_error(std::string(path) + ": font missing or empty (fonts-dejavu-core)");
    }
    ImGuiIO& io = ImGui::GetIO();
    // Destroys the atlas's fonts, so ImFont pointers from an earlier pick() are invalid from here
    // on.
    io.Fonts->Clear();
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    fonts_.clear();
    std::vector<TextSize> sizes = wanted;
    sizes.insert(sizes.end(), missed_.begin(), missed_.end());
    missed_.clear();
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    for (bool bold : {false, true}) {
        std::vector<float> ofWeight;
        for (const TextSize& t : sizes)
            if (t.bold == bold && t.size > 0) ofWeight.push_back(t.size);
        // Each weight gets at least one font, so after a build pick() finds something for both.
        if (ofWeight.empty()) ofWeight.push_back(kFallbackSize);
        for (float size : fontLadder(ofWeight)) {
            // No font is built under 6 pixels, however small the window scale.
            const float px = std::max(6.0f, size * pixelScale);
            const MappedFile& file = bold ? boldFile_ : regularFile_;
            // Handed to the atlas as its own, so that it makes no copy of the file, and taken back
            // before the atlas could free it.
            config.FontDataOwnedByAtlas = true;
            ImFont* font =
                io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(file.data()),
                                               static_cast<int>(file.size()), px, &config, kGlyphRanges);
            if (!font) throw std::runtime_error("the DejaVu fonts could not be loaded");
            // The atlas keeps its own copy of config, added last, so the flag is cleared there.
            // Otherwise the atlas would free memory that belongs to the mapped file.
            io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
            fonts_.push_back({px, bold, font});
        }
    }
    // pick() stops at the first font that is large enough, so it relies on ascending sizes.
    std::sort(fonts_.begin(), fonts_.end(),
              [](const Entry& a, const Entry& b) { return a.pixelSize < b.pixelSize; });
    if (!glyphs_->build(*io.Fonts)) throw std::runtime_error("the DejaVu fonts could not be loaded");
    scale_ = pixelScale;
}

ImFont* FontSet::pick(float pixelSize, bool bold) const {
    ImFont* best = nullptr;
    float bestSize = 0;
    for (const auto& e : fonts_) {
        if (e.bold != bold) continue;
        best = e.font;
        bestSize = e.pixelSize;
        // A font up to 5% too small still counts: with fonts of 16, 19.5 and 26, a text of 20 gets
        // the 19.5 one.
        if (e.pixelSize >= pixelSize * 0.95f) return best;
    }
    // Larger than every font: drawn scaled up for now, built at its size next time.
    if (best && scale_ > 0 && pixelSize > bestSize * 1.05f) {
        // Noted in reference units so that it survives a change of window scale: 60 pixels at
        // scale 2 are stored as 30.
        const TextSize want{pixelSize / scale_, bold};
        // Sizes less than half a unit apart count as one, so repeated drawing does not grow the
        // list.
        if (std::none_of(missed_.begin(), missed_.end(), [&](const TextSize& t) {
                return t.bold == bold && std::abs(t.size - want.size) < 0.5f;
            }))
            missed_.push_back(want);
    }
    return best;
}

}  // namespace tenfold::client
