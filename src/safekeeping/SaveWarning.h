// The banner that tells the player their progress cannot be saved, and why: shown while the store
// fails to commit, gone once a save reaches the disk again. While saves reach the disk but backups
// cannot be written, it says that instead, gone once a backup is written. It takes no taps, so the
// game plays on beneath it.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/StoreFault.h"

namespace tenfold {

class Label;
struct StoreShelf;
class SceneObject;

class SaveWarning : public Component {
public:
    SceneObject* banner = nullptr;
    Label* title = nullptr;
    Label* reason = nullptr;

    void onFrame() override;
    void onStarted() override;

    // The text key of the reason a player reads ("Save_Reason_DiskFull").
    static const char* ReasonKey(StoreProblem problem);

private:
    void Show(StoreProblem problem, bool backups);
    StoreProblem shown_ = StoreProblem::None;
    bool shownForBackups_ = false;
    const StoreShelf* shelf_ = nullptr;  // the runtime's, looked up once
    Connection languageChange_;
};

}  // namespace tenfold
