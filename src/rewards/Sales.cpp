/*
 * Works out which of four offers to show from the best saved level, the elevations and what is
 * owned, then switches their buttons and pop-ups. A routine waits five real seconds and sets
 * `started_`; before that, or while a button or the encouragement panel is unbound, CheckSales
 * only counts the call. Otherwise it fills a fresh Progress, passes it to VisibleOffers and hands
 * each result to showOffer, which records shown offers in the preference store.
 */
#include "rewards/Sales.h"

#include "core/ContentSlots.h"
#include "core/FightCounters.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"

namespace tenfold {
namespace {

bool artifactOwned(const GameInfo& game, std::size_t index) {
    return index < game.Artifacts.size() && game.Artifacts[index].lvlNow > 0;
}

}  // namespace

void Sales::onCreated() {
    registerFirstInstance<Sales>();
    startRoutine(StartCheckSales());
}

Routine Sales::StartCheckSales() {
    co_await waitReal(5.0);
    started_ = true;
    CheckSales();
}

const char* Sales::StoredKey(int offer) {
    static constexpr const char* kKeys[kOffers] = {"sale1", "sale2", "sale3", "sale4"};
    return kKeys[offer];
}

// Best level 60 with no elevation and nothing owned gives offers 0 and 1; after one elevation the
// same player gets only offer 2, and offer 3 joins it from level 200.
std::array<bool, Sales::kOffers> Sales::VisibleOffers(const Progress& p) {
    const std::int32_t L = p.lvlMaxHave, E = p.elevations;
    std::array<bool, kOffers> v{};
    v[0] = E <= 0 && L > 25 && !p.hasArtifact13;
    v[1] = E <= 0 && L > 50 && !p.hasArtifact12;
    v[2] = !v[1] && (E == 1 || E == 2) && !p.hasArtifact13;
    v[3] = E >= 1 && E <= 10 && L >= 200 && !p.hasHero52;
    return v;
}

void Sales::showOffer(int offer, bool visible) {
    SceneObject* button = saleButtons[static_cast<std::size_t>(offer)].get();
    SceneObject* panel = salePanels[static_cast<std::size_t>(offer)].get();
    if (!visible) {
        if (button) button->setActive(false);
        // Only the first offer's pop-up is closed by a check; the others stay as the player left them.
        if (offer == 0 && panel) panel->setActive(false);
        return;
    }
    PrefStore& prefs = runtime().prefs();
    // The key must be tested before the write below creates it. It stays when the offer hides, so
    // an offer that returns brings back its button but not its pop-up.
    if (!prefs.hasKey(StoredKey(offer)) && panel) panel->setActive(true);
    if (button) button->setActive(true);
    prefs.setInt(StoredKey(offer), 1);
}

// Without the main scene's offers (the tutorial, a tool's world) the check changes nothing.
void Sales::CheckSales() {
    ++checks;
    bool bound = encouragementPanel1.get() != nullptr;
    for (const auto& b : saleButtons) bound = bound && b.get();
    if (!bound || !started_) return;

    Runtime& rt = runtime();
    PrefStore& prefs = rt.prefs();
    // A missing key reads as 0, and this code never writes it, so each check opens the panel until
    // the key holds another value.
    if (prefs.getInt(kEncouragementKey, 0) == 0) encouragementPanel1->setActive(true);

    const GameInfo& game = gameContext(rt).get<GameInfo>();
    Progress p;
    p.lvlMaxHave = prefs.getInt(kBestSavedLevelKey, 0);
    p.elevations = game.elevations;
    p.hasArtifact13 = artifactOwned(game, kArtifactStar);
    p.hasArtifact12 = artifactOwned(game, kArtifactPurchase);
    p.hasHero52 = game.Heroes.size() > kFirstPaidSlot && game.Heroes[kFirstPaidSlot].isBoughtDonate;
    const auto visible = VisibleOffers(p);
    for (int i = 0; i < kOffers; ++i) showOffer(i, visible[static_cast<std::size_t>(i)]);
}

}  // namespace tenfold
