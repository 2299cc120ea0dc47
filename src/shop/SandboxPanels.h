// What the store and the ad service in test mode put on screen: the payment sheet of a purchase
// (the product, its price, "test mode, no real money", pay / refuse / cancel) and the "video" of a
// rewarded ad (a countdown of a few seconds and a close button). Each follows its service every
// frame; the services, not the panels, decide what happens.
#pragma once

#include "persistence/PauseHold.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace tenfold {

class Label;

class PurchaseSheet : public Component {
public:
    SceneObject* window = nullptr;  // shown while a purchase waits for its confirmation
    Label* product = nullptr;
    Label* price = nullptr;

    void onFrame() override;
    void onDestroyed() override { pauseHold_.release(); }
    void Confirm();
    void Decline();
    void Cancel();

private:
    PauseHold pauseHold_;  // the payment sheet is open: a pause does not quit
};

class VideoOverlay : public Component {
public:
    SceneObject* window = nullptr;  // shown while a video plays
    Label* countdown = nullptr;

    void onFrame() override;
    void Close();
};

}  // namespace tenfold
