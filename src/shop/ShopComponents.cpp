/*
 * Tells the component factory the shop's component types: the name of the type, the fields that
 * are filled by name and the methods that a named action calls. The chained calls tie a string to
 * a member pointer, so a renamed member is caught when compiling, while a changed string is not:
 * whatever still uses the old string no longer matches.
 */
#include "shop/ShopComponents.h"

#include "persistence/TimeScroller.h"
#include "platform/widgets/Widgets.h"
#include "shop/AdvertisingPanel.h"
#include "shop/MobAdsInitialize.h"
#include "shop/SandboxPanels.h"
#include "shop/StoreButtons.h"

namespace tenfold {

void registerShopComponents(ComponentFactory& factory) {
    factory.add<StoreButton>("StoreButton")
        .text("productId", &StoreButton::productId)
        .component<Label>("price", &StoreButton::price)
        .action("Buy", &StoreButton::Buy);
    factory.add<MarkedStoreButton>("MarkedStoreButton")
        .text("productId", &MarkedStoreButton::productId)
        .component<Label>("price", &MarkedStoreButton::price)
        .object("owned", &MarkedStoreButton::owned)
        .action("Buy", &MarkedStoreButton::Buy);
    // heroSlot is registered with the bounds 0 and 1000; the hero products granted by
    // PurchaseSource use slots 52 to 57.
    factory.add<HeroStoreButton>("HeroStoreButton")
        .text("productId", &HeroStoreButton::productId)
        .number("heroSlot", &HeroStoreButton::heroSlot, 0, 1000)
        .component<Label>("price", &HeroStoreButton::price)
        .object("owned", &HeroStoreButton::owned)
        .action("Buy", &HeroStoreButton::Buy);
    factory.add<StorePanel>("StorePanel");
    factory.add<PurchaseSheet>("PurchaseSheet")
        .object("window", &PurchaseSheet::window)
        .component<Label>("product", &PurchaseSheet::product)
        .component<Label>("price", &PurchaseSheet::price)
        .action("Confirm", &PurchaseSheet::Confirm)
        .action("Decline", &PurchaseSheet::Decline)
        .action("Cancel", &PurchaseSheet::Cancel);
    // Nothing to bind: it works through onShown, onHidden and onFrame alone.
    factory.add<PurchaseSheetWindow>("PurchaseSheetWindow");
    factory.add<VideoOverlay>("VideoOverlay")
        .object("window", &VideoOverlay::window)
        .action("Close", &VideoOverlay::Close);
    factory.add<VideoWindow>("VideoWindow").component<Label>("countdown", &VideoWindow::countdown);
    // The gold videos have no action here; AdvertisingPanel below has the actions for them.
    // unitIds is not bound either, as onCreated copies it from ShopContent, and the ad slots are
    // filled in onShown.
    factory.add<MobAdsInitialize>("MobAdsInitialize")
        .component<TimeScroller>("timeScroller", &MobAdsInitialize::timeScroller)
        .component<Label>("adText", &MobAdsInitialize::adText)
        .component<Label>("leftText", &MobAdsInitialize::leftText)
        .action("ShowRewardedVideo", &MobAdsInitialize::ShowRewardedVideo);
    // Tiers 1 and 2 have labels for hours, minutes and seconds; tier 3 has one for days as well,
    // which makes ten labels in all.
    factory.add<AdvertisingPanel>("AdvertisingPanel")
        .component<Label>("timerHoursTextLvl1", &AdvertisingPanel::timerHoursTextLvl1)
        .component<Label>("timerMinTextLvl1", &AdvertisingPanel::timerMinTextLvl1)
        .component<Label>("timerSecTextLvl1", &AdvertisingPanel::timerSecTextLvl1)
        .component<Label>("timerHoursTextLvl2", &AdvertisingPanel::timerHoursTextLvl2)
        .component<Label>("timerMinTextLvl2", &AdvertisingPanel::timerMinTextLvl2)
        .component<Label>("timerSecTextLvl2", &AdvertisingPanel::timerSecTextLvl2)
        .component<Label>("timerDaysTextLvl3", &AdvertisingPanel::timerDaysTextLvl3)
        .component<Label>("timerHoursTextLvl3", &AdvertisingPanel::timerHoursTextLvl3)
        .component<Label>("timerMinTextLvl3", &AdvertisingPanel::timerMinTextLvl3)
        .component<Label>("timerSecTextLvl3", &AdvertisingPanel::timerSecTextLvl3)
        .component<Button>("buttonLvl1", &AdvertisingPanel::buttonLvl1)
        .component<Button>("buttonLvl2", &AdvertisingPanel::buttonLvl2)
        .component<Button>("buttonLvl3", &AdvertisingPanel::buttonLvl3)
        .action("ShowRewardedVideoLvl1", &AdvertisingPanel::ShowRewardedVideoLvl1)
        .action("ShowRewardedVideoLvl2", &AdvertisingPanel::ShowRewardedVideoLvl2)
        .action("ShowRewardedVideoLvl3", &AdvertisingPanel::ShowRewardedVideoLvl3);
}

}  // namespace tenfold
