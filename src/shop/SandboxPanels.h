// What the store and the ad service in test mode put on screen: the payment sheet of a purchase
// (the product, its price, "test mode, no real money", pay / refuse / cancel) and the "video" of a
// rewarded ad (a countdown of a few seconds and a close button). The service's signal opens the
// window; the window follows its service every frame while it is open and closes when the service
// is done. The services, not the panels, decide what happens.
#pragma once

#include "persistence/PauseHold.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Label;

class PurchaseSheet : public Component {
public:
    SceneObject* window = nullptr;  // open while a purchase waits for its confirmation
    Label* product = nullptr;
    Label* price = nullptr;

    void onCreated() override;
    void Confirm();
    void Decline();
    void Cancel();

private:
    void open();
    Connection opened_;
};

// On the sheet's window: closes it once no purchase waits, and holds the pause rule while open.
class PurchaseSheetWindow : public Component {
public:
    void onShown() override { pauseHold_.hold(runtime()); }
    void onHidden() override { pauseHold_.release(); }
    void onFrame() override;

private:
    PauseHold pauseHold_;
};

class VideoOverlay : public Component {
public:
    SceneObject* window = nullptr;  // open while a video plays

    void onCreated() override;
    void Close();

private:
    Connection started_;
};

// On the video's window: counts down and closes it once the video is over.
class VideoWindow : public Component {
public:
    Label* countdown = nullptr;
    void onFrame() override;
};

}  // namespace tenfold
