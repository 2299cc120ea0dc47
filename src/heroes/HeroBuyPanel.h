// One row of the hero list: hires the hero and buys its levels at the selector's step with silver,
// crafts a shard hero, and shows a dead hero's countdown with the paid early respawn.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/Hero.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroInfo;
class HeroLvlCount;

class HeroBuyPanel : public Copyable<HeroBuyPanel> {
public:
    static constexpr std::int32_t kRespawnGold = 20;

    HeroInfo* hero = nullptr;  // the hero sheet
    std::int32_t heroId = 0;   // the hero's roster slot
    Label* heroName = nullptr;
    Label* lvlText = nullptr;
    Label* lvlMaxText = nullptr;  // " / 600" beside the level
    Label* priceText = nullptr;
    Label* stepText = nullptr;  // what the buy button buys: "Hire", "+10 lvl"
    Label* dpsText = nullptr;
    Label* heroShardsCount = nullptr;
    Label* _timerTxt = nullptr;
    Image* icon = nullptr;
    Image* pale = nullptr;
    SceneObject* dpsTextInfo = nullptr;
    SceneObject* lvlTextInfo = nullptr;
    SceneObject* upgradeButton = nullptr;
    SceneObject* createButton = nullptr;
    SceneObject* _respawnButton = nullptr;
    SceneObject* createSlider = nullptr;
    SceneObject* infoButton = nullptr;  // the portrait: opens the hero sheet
    HeroLvlCount* heroLvlCount = nullptr;
    std::int32_t _callDownNow = 0;

    void onShown() override;

    void UpgradeHero();
    void CraftHero();
    void RespawnHero();
    BigNum HeroPrice(std::int32_t lvl) const;
    void UpdateInfo();
    void UpdatePriceInfo();
    void CastCheck();
    Routine StartCastCheck();
    void OpenInfo();  // shows the hero sheet of this row's hero

    // Connects the row's buttons (copies of the row template carry no listeners).
    void wireButtons();
    // The texts that follow the language: the name and the captions the code chooses.
    void refreshTexts();
    // The buy button greys out while the purse holds less silver than the price.
    void showAffordable(const BigNum& silver);
    void remapReferences(const ReferenceMap& map) override;

    const BigNum& shownPrice() const { return price_; }
    // The levels a press buys now: the selector's step cut at the cap, or with the most step the
    // count the purse pays for (one level while it pays for none).
    std::int32_t levelsToBuy() const;

private:
    Hero& record() const;
    void writeBack(const Hero& h) const;
    // The store has been read this run (or the game keeps none): the hero's countdown is its own,
    // not the first-start value it has until the load.
    bool countdownKnown() const;
    void requestSave() const;
    void showInfo();  // UpdateInfo without the recount
    void showStep();
    void showCountdown(bool dead, std::int32_t seconds);
    // Counts the levels the purse pays for, unless neither the purse nor the hero has moved past
    // the prices that bracket the last count.
    void countMostLevels(const BigNum& silver);

    BigNum price_;
    struct MostCount {
        std::int32_t lvlNow = -1, lvlMax = -1;
        std::uint64_t discount = 0;
        BigNum startPrice;
        std::int32_t levels = 0;  // the purse paid for this many
        BigNum paid, next;        // the price of that count and of one more (none past the cap)
        bool hasNext = false;
    } most_;
};

}  // namespace tenfold
