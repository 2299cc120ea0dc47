// Numbers that rise and fade over the fight: a tap's damage at the touch point (a critical hit's
// larger and in orange) and "+silver" over the enemy when a kill pays. A fixed pool of labels,
// copied from the template once when the fight starts, is reused in turn: a tap creates no object.
// Off when the comfort page's switch is off.
#pragma once

#include <array>
#include <cstdint>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class FloatingNumbers : public Component {
public:
    static constexpr std::size_t kPool = 16;
    static constexpr double kSeconds = 0.8;  // rising and fading, in real time
    static constexpr float kRise = 70;       // reference units over that time

    SceneObject* numberTemplate = nullptr;  // an inactive object with a Label

    void onStarted() override;
    void onFrame() override;

    void Damage(const BigNum& damage, bool critical);
    void Silver(const BigNum& silver);
    // The labels on screen now, for tests.
    std::size_t shownCount() const;

private:
    struct Slot {
        SceneObject* object = nullptr;
        Label* label = nullptr;
        double born = 0;
        float y = 0;
        Color color;
    };
    void show(const std::string& text, float x, float y, float size, const Color& color);
    std::array<Slot, kPool> slots_{};
    std::uint32_t rising_ = 0;  // a bit per slot shown and not yet faded, so a frame skips the rest
    std::size_t next_ = 0;
    bool built_ = false;
    const PrefStore* settingStore_ = nullptr;
    std::uint64_t settingVersion_ = 0;
    bool settingShown_ = true;
};

}  // namespace tenfold
