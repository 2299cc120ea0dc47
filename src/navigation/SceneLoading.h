// The loader (scene 0): it opens the tutorial until the tutorial was finished once
// ("isFirstStart" 0), and the main game afterwards, with a progress bar while the scene loads.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class SceneLoading : public Component {
public:
    static constexpr const char* kFirstStartKey = "isFirstStart";
    Slider* progressBar = nullptr;
    std::int32_t sceneId = 2;
    bool isFirst = true;

    // The scene a start opens for the stored flag: 2 (the tutorial) while it is missing or 1.
    static std::int32_t SceneFor(const class PrefStore& store, bool& isFirst);

    void onCreated() override;
    void onStarted() override;
    Routine AsyncLoad();
};

// A button that goes back to the loader.
class SceneLoad : public Component {
public:
    void Load();
};

}  // namespace tenfold
