// The main scene with its skill row, the artifacts panel and the elevation button, and the helpers
// the skill, elevation and artifact tests share.
#pragma once

#include <string>

#include "combat/CombatFixture.h"
#include "core/GameInfo.h"
#include "core/SaveCatalog.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "skills/SkillCooldown.h"

namespace tenfold::testing {

class SkillSceneFixture : public MainSceneFixture {
public:
    SceneObject& object(const std::string& path) {
        SceneObject* o = rt().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Button& button(const std::string& path) { return *object(path).getComponent<Button>(); }
    Label& label(const std::string& path) { return *object(path).getComponent<Label>(); }
    // A press as the player makes it; false when the button is hidden or not interactable.
    bool press(const std::string& path) { return button(path).press(); }

    template <class T>
    T& skill() {
        T* t = rt().findComponent<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // A hero level as stored, so the load at the start of the game brings it.
    void storeHeroLevel(std::size_t slot, std::int32_t level) {
        rt().prefs().setInt("lvlNow" + std::to_string(info().Heroes.at(slot).id), level);
    }
    void setHeroLevel(std::size_t slot, std::int32_t level) {
        Hero h = info().Heroes.at(slot);
        h.lvlNow = level;
        info().Heroes[slot] = h;
        RecountDPC(rt());
    }
    void setCurrency(SafeBigInt Money::*currency, const BigNum& amount) {
        Money m = info().money;
        m.*currency = amount;
        info().money = m;
    }
    BigNum entities() { return static_cast<BigNum>(info().money.entities); }
    std::string stored(const std::string& key) { return rt().prefs().getString(key); }
    DateTime now() { return rt().deviceClock().now(); }
    // The game loads (1 s), every shown skill has read its moment (0.5 s) and ticked once.
    void start() { rt().runFor(2.0); }
};

}  // namespace tenfold::testing
