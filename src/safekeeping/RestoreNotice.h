// The window that tells the player, at the start, what happened to their save before the game
// began: a damaged save file set aside and a backup restored in its place (or a new game when no
// backup could be read), or the backup they chose to go back to.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ProfileStore.h"
#include "platform/Signal.h"

namespace tenfold {

class Label;
class SceneObject;

class RestoreNotice : public Component {
public:
    SceneObject* window = nullptr;
    Label* title = nullptr;
    Label* text = nullptr;
    SceneObject* savesPanel = nullptr;

    void onStarted() override;
    void Show(const StoreRecovery& recovery);
    void Close();
    void OpenBackups();

    // The translated title and text of a recovery.
    static std::string TitleOf(Runtime& rt, const StoreRecovery& recovery);
    static std::string TextOf(Runtime& rt, const StoreRecovery& recovery);

private:
    Connection languageChange_;
};

}  // namespace tenfold
