// Four limited offers that appear at progress milestones (the best level ever reached, the
// elevations done) unless the player owns what they sell, and the one-time encouragement panel.
// An offer's pop-up opens by itself the first time the offer shows; its button then follows the
// rules at every check. The fight, the save and elevation ask for a check.
//
// The first check comes 5 s after the start; the checks a save asks for before it change nothing, so
// no pop-up comes over a game that is still loading.
//
// It lives on the game's object and points at the loaded scene's buttons and pop-ups through Refs
// the layout binds, so after the main scene reloads it follows the new scene's objects.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class Sales : public Component {
public:
    static constexpr int kOffers = 4;
    static constexpr const char* kEncouragementKey = "Encouragement2";

    std::array<Ref<SceneObject>, kOffers> saleButtons;  // saleButton1 .. saleButton4
    std::array<Ref<SceneObject>, kOffers> salePanels;   // salePanel1 .. salePanel4
    Ref<SceneObject> encouragementPanel1;

    void onCreated() override;
    void CheckSales();
    Routine StartCheckSales();
    int checks = 0;  // how often an offer check was asked for

    // Which offers the rules show for the best level L, the elevations E and what is owned.
    struct Progress {
        std::int32_t lvlMaxHave = 0;
        std::int32_t elevations = 0;
        bool hasArtifact13 = false;
        bool hasArtifact12 = false;
        bool hasHero52 = false;
    };
    static std::array<bool, kOffers> VisibleOffers(const Progress& p);

    static const char* StoredKey(int offer);  // "sale1" .. "sale4" for offers 0..3

private:
    void showOffer(int offer, bool visible);
    bool started_ = false;  // the start check has run
};

}  // namespace tenfold
