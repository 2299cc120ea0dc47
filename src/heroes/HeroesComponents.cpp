/*
 * Describes the hero screens' component types to the factory: each class gets a type name, and its
 * members get names tied to them by member pointers. Single references, lists, scene objects,
 * bounded numbers and actions each have their own call, and whenBound names a method to run after
 * the references are set. The names are plain strings, apart from the C++ identifiers, so renaming
 * a member doesn't rename its string. Order matters where a type builds copies of others once
 * bound.
 */
#include "heroes/HeroesComponents.h"

#include "heroes/Altar.h"
#include "heroes/CheckDonateHeroes.h"
#include "heroes/ChestShop.h"
#include "heroes/DeadCountStarter.h"
#include "heroes/HeroBuy.h"
#include "heroes/HeroBuyPanel.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroRarity.h"
#include "heroes/HeroTestControls.h"
#include "heroes/Rarity.h"

namespace tenfold {

// Each chain of calls describes the type its add names. The member pointers need the full class
// definition and a member accessible from here, so a new type needs its header included above and
// its bound members public.
void registerHeroesComponents(ComponentFactory& factory) {
    // The row template: its copies, one per roster slot, are made by the list's selector.
    factory.add<HeroBuyPanel>("HeroBuyPanel")
        .component<HeroInfo>("hero", &HeroBuyPanel::hero)
        .component<HeroLvlCount>("heroLvlCount", &HeroBuyPanel::heroLvlCount)
        .component<Label>("heroName", &HeroBuyPanel::heroName)
        .component<Label>("lvlText", &HeroBuyPanel::lvlText)
        .component<Label>("lvlMaxText", &HeroBuyPanel::lvlMaxText)
        .component<Label>("priceText", &HeroBuyPanel::priceText)
        .component<Label>("stepText", &HeroBuyPanel::stepText)
        .component<Label>("dpsText", &HeroBuyPanel::dpsText)
        .component<Label>("heroShardsCount", &HeroBuyPanel::heroShardsCount)
        .component<Label>("_timerTxt", &HeroBuyPanel::_timerTxt)
        .component<Image>("icon", &HeroBuyPanel::icon)
        .component<Image>("pale", &HeroBuyPanel::pale)
        .object("dpsTextInfo", &HeroBuyPanel::dpsTextInfo)
        .object("lvlTextInfo", &HeroBuyPanel::lvlTextInfo)
        .object("upgradeButton", &HeroBuyPanel::upgradeButton)
        .object("createButton", &HeroBuyPanel::createButton)
        .object("_respawnButton", &HeroBuyPanel::_respawnButton)
        .object("createSlider", &HeroBuyPanel::createSlider)
        .object("infoButton", &HeroBuyPanel::infoButton);

    // The offer template, which has to stay above HeroLvlCount as the row template does. It shares
    // heroName, priceText, icon and pale with HeroBuyPanel; the names belong to their own type, so
    // they don't collide.
    factory.add<HeroBuy>("HeroBuy")
        .component<Label>("heroName", &HeroBuy::heroName)
        .component<Label>("priceText", &HeroBuy::priceText)
        .component<Image>("icon", &HeroBuy::icon)
        .component<Image>("pale", &HeroBuy::pale)
        .object("buyButton", &HeroBuy::buyButton);

    // It builds the rows once everything is bound: the row and offer templates come before it.
    factory.add<HeroLvlCount>("HeroLvlCount")
        .component<Label>("_lvlCountText", &HeroLvlCount::_lvlCountText)
        .object("rowTemplate", &HeroLvlCount::rowTemplate)
        .object("offerTemplate", &HeroLvlCount::offerTemplate)
        .object("silverList", &HeroLvlCount::silverList)
        .object("shardsList", &HeroLvlCount::shardsList)
        .object("oreList", &HeroLvlCount::oreList)
        .object("paidList", &HeroLvlCount::paidList)
        .object("shardsEmpty", &HeroLvlCount::shardsEmpty)
        .whenBound(&HeroLvlCount::BuildRows)
        .action("LvlCount", &HeroLvlCount::LvlCount)
        .action("BuyEveryHero", &HeroLvlCount::BuyEveryHero);

    // The main skill widgets come in three sets: without a suffix, with One and with Two. In the
    // Chance names the С is Cyrillic, in the string as in the member, so a search typed with the
    // Latin letter finds nothing. loadSheets is left to whenBound, so it runs with the widgets
    // already in place.
    factory.add<HeroInfo>("HeroInfo")
        .component<Label>("heroName", &HeroInfo::heroName)
        .component<Label>("heroInfo", &HeroInfo::heroInfo)
        .component<Label>("heroLvl", &HeroInfo::heroLvl)
        .component<Label>("heroDamage", &HeroInfo::heroDamage)
        .component<Label>("heroPrice", &HeroInfo::heroPrice)
        .component<Label>("heroRarity", &HeroInfo::heroRarity)
        .component<Label>("heroHeroClass", &HeroInfo::heroHeroClass)
        .component<Label>("heroRace", &HeroInfo::heroRace)
        .component<Label>("heroMainSkillName", &HeroInfo::heroMainSkillName)
        .component<Label>("heroMainSkillType", &HeroInfo::heroMainSkillType)
        .component<Label>("heroMainSkillСhance", &HeroInfo::heroMainSkillСhance)
        .component<Label>("heroMainSkillInfo", &HeroInfo::heroMainSkillInfo)
        .component<Label>("heroHeroClassTwo", &HeroInfo::heroHeroClassTwo)
        .component<Label>("heroRaceTwo", &HeroInfo::heroRaceTwo)
        .component<Label>("heroMainSkillNameOne", &HeroInfo::heroMainSkillNameOne)
        .component<Label>("heroMainSkillTypeOne", &HeroInfo::heroMainSkillTypeOne)
        .component<Label>("heroMainSkillСhanceOne", &HeroInfo::heroMainSkillСhanceOne)
        .component<Label>("heroMainSkillInfoOne", &HeroInfo::heroMainSkillInfoOne)
        .component<Label>("heroMainSkillNameTwo", &HeroInfo::heroMainSkillNameTwo)
        .component<Label>("heroMainSkillTypeTwo", &HeroInfo::heroMainSkillTypeTwo)
        .component<Label>("heroMainSkillСhanceTwo", &HeroInfo::heroMainSkillСhanceTwo)
        .component<Label>("heroMainSkillInfoTwo", &HeroInfo::heroMainSkillInfoTwo)
        .component<Label>("heroStatAllSum", &HeroInfo::heroStatAllSum)
        .component<Label>("heroStatAvailableCount", &HeroInfo::heroStatAvailableCount)
        .component<Label>("heroStrengthStatCount", &HeroInfo::heroStrengthStatCount)
        .component<Label>("heroProtectionStatCount", &HeroInfo::heroProtectionStatCount)
        .component<Label>("heroSurvivabilityStatCount", &HeroInfo::heroSurvivabilityStatCount)
        .component<Label>("heroAgilityStatCount", &HeroInfo::heroAgilityStatCount)
        .component<Label>("heroAccuracyStatCount", &HeroInfo::heroAccuracyStatCount)
        .component<Label>("heroIntelligenceStatCount", &HeroInfo::heroIntelligenceStatCount)
        .component<Image>("heroImg", &HeroInfo::heroImg)
        .component<Image>("rarityImg", &HeroInfo::rarityImg)
        .component<Image>("heroMainSkillImg", &HeroInfo::heroMainSkillImg)
        .component<Image>("heroMainSkillImgOne", &HeroInfo::heroMainSkillImgOne)
        .component<Image>("heroMainSkillImgTwo", &HeroInfo::heroMainSkillImgTwo)
        .objects("MainSkills", &HeroInfo::MainSkills)
        .objects("MainSkillsProbability", &HeroInfo::MainSkillsProbability)
        .objects("Skills", &HeroInfo::Skills)
        .whenBound(&HeroInfo::loadSheets);

    // The bounds 0 to 8 match the nine slots of kSkillSlots; a change to that constant has to be
    // carried over here by hand.
    factory.add<SkillInfo>("SkillInfo")
        .number("skillId", &SkillInfo::skillId, 0, 8)
        .component<Label>("skillName", &SkillInfo::skillName)
        .component<Label>("skillInfo", &SkillInfo::skillInfo)
        .component<Label>("skillOpenOn", &SkillInfo::skillOpenOn)
        .component<Image>("skillImg", &SkillInfo::skillImg);

    // Eight separate objects, not a list: a ninth would need its own member and its own line. The
    // names are not evenly formed (fours and fives beside sixth), and have to be used exactly as
    // spelled.
    factory.add<CheckDonateHeroes>("CheckDonateHeroes")
        .object("first", &CheckDonateHeroes::first)
        .object("second", &CheckDonateHeroes::second)
        .object("third", &CheckDonateHeroes::third)
        .object("fours", &CheckDonateHeroes::fours)
        .object("fives", &CheckDonateHeroes::fives)
        .object("sixth", &CheckDonateHeroes::sixth)
        .object("seventh", &CheckDonateHeroes::seventh)
        .object("eighth", &CheckDonateHeroes::eighth);

    // Holds the hero list by reference. When the module refreshes the list after a reset or a set
    // value, it redraws the rows first and then calls UpdateHeroes here, but only while this
    // component is active.
    factory.add<DeadCountStarter>("DeadCountStarter")
        .component<HeroLvlCount>("heroLvlCount", &DeadCountStarter::heroLvlCount);

    // The label only displays the number: HeroNow counts on without it, and heroStat starts at 1
    // until the first step.
    factory.add<HeroVibrat>("HeroVibrat")
        .component<Label>("_heroCountText", &HeroVibrat::_heroCountText)
        .action("HeroNow", &HeroVibrat::HeroNow);
    // The slot to raise is read from the referenced HeroVibrat at the moment of the action.
    // Without that reference UpgradeHero returns at once.
    factory.add<HeroKachnyl>("HeroKachnyl")
        .component<HeroVibrat>("_heroVibrat", &HeroKachnyl::_heroVibrat)
        .action("UpgradeHero", &HeroKachnyl::UpgradeHero);

    // The order in _priceIcons carries meaning: entry 0 is shown for gold and entry 1 for ether,
    // so swapping them would put the wrong icon beside the price. The order of _portraits doesn't
    // matter, since each gets the same picture. Drawing needs no action, as onShown and onFrame
    // start it.
    factory.add<HeroRarity>("HeroRarity")
        .components<Image>("_priceIcons", &HeroRarity::_priceIcons)
        .component<HeroInfo>("_heroInfo", &HeroRarity::_heroInfo)
        .component<Image>("_priceIcon", &HeroRarity::_priceIcon)
        .component<Label>("_infoTxt", &HeroRarity::_infoTxt)
        .component<Label>("_priceTxt", &HeroRarity::_priceTxt)
        .component<Label>("_rankNowTxt", &HeroRarity::_rankNowTxt)
        .component<Label>("_rankNextTxt", &HeroRarity::_rankNextTxt)
        .components<Image>("_portraits", &HeroRarity::_portraits)
        .component<Image>("_nowPale", &HeroRarity::_nowPale)
        .component<Image>("_nextPale", &HeroRarity::_nextPale)
        .component<Button>("_upgradeButton", &HeroRarity::_upgradeButton)
        .action("RarityUpgrade", &HeroRarity::RarityUpgrade);

    // UpgradeRarity takes an index, so each choice gets a small wrapper that fixes it at 0, 1 or
    // 2. A fourth choice would need another action here.
    factory.add<Rarity>("Rarity")
        .components<Image>("icons", &Rarity::icons)
        .components<Image>("pales", &Rarity::pales)
        .components<Label>("ranks", &Rarity::ranks)
        .component<Image>("item", &Rarity::item)
        .action("UpgradeRarity0", [](Rarity& r) { r.UpgradeRarity(0); })
        .action("UpgradeRarity1", [](Rarity& r) { r.UpgradeRarity(1); })
        .action("UpgradeRarity2", [](Rarity& r) { r.UpgradeRarity(2); });

    // The string "pack" fills the member called type, the one place here where a number's name and
    // its member differ. It is bounded by 0 and 2, while gold is held to 0 or 1.
    factory.add<ChestPackButton>("ChestPackButton")
        .number("pack", &ChestPackButton::type, 0, 2)
        .number("gold", &ChestPackButton::gold, 0, 1)
        .component<Button>("button", &ChestPackButton::button)
        .action("Buy", &ChestPackButton::Buy);

    // window and reveal are bound as whole scene objects, the chest, hero icon and texts as
    // widgets. Next is the only method that can be reached by name; an opening has to be started
    // from code.
    factory.add<ChestOpening>("ChestOpening")
        .object("window", &ChestOpening::window)
        .component<Image>("chest", &ChestOpening::chest)
        .object("reveal", &ChestOpening::reveal)
        .component<Image>("heroIcon", &ChestOpening::heroIcon)
        .component<Label>("heroName", &ChestOpening::heroName)
        .component<Label>("shardsText", &ChestOpening::shardsText)
        .component<Label>("countText", &ChestOpening::countText)
        .action("Next", &ChestOpening::Next);

    // Both numbers are bounded by a fixed 1000, which does not follow the roster's size, so
    // passing the bound doesn't show that a hero stands at that slot. bind waits until the icon,
    // label and toggle are set.
    factory.add<HeroShardInfo>("HeroShardInfo")
        .number("shardsHeroId", &HeroShardInfo::shardsHeroId, 0, 1000)
        .number("priceInChests", &HeroShardInfo::priceInChests, 0, 1000)
        .component<Image>("shardsHeroIcon", &HeroShardInfo::shardsHeroIcon)
        .component<Label>("shardsStat", &HeroShardInfo::shardsStat)
        .component<Toggle>("shardsToggle", &HeroShardInfo::shardsToggle)
        .whenBound(&HeroShardInfo::bind);

    // heroShardInfo is a list of the components registered just above, each with a bind of its own
    // besides the altar's. AltarIsOpened is a scene object here, not the saved 0 or 1 that the
    // module declares for the altar. Both actions are plain methods without an index, so they need
    // no wrapper.
    factory.add<Altar>("Altar")
        .components<HeroShardInfo>("heroShardInfo", &Altar::heroShardInfo)
        .component<Label>("chestsCountText", &Altar::chestsCountText)
        .object("AltarIsOpened", &Altar::AltarIsOpened)
        .component<Button>("convertButton", &Altar::convertButton)
        .whenBound(&Altar::bind)
        .action("ConvertShards", &Altar::ConvertShards)
        .action("CountChests", &Altar::CountChests);
}

}  // namespace tenfold
