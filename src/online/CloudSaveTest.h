// The diagnostic panel of the cloud save: a text line and four buttons (log in, log out, save,
// load) that drive the game services and the cloud record and report every step. Each button
// writes its line before it calls, so an answer that comes at once (a refusal) is not overwritten.
#pragma once

#include "online/PlayServiceError.h"
#include "platform/Component.h"
#include "platform/GameServices.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class CloudSaveTest : public Component {
public:
    Ref<Label> debugText;

    void onStarted() override;

    void Login();
    void Logout();
    void Save();
    void Load();

    void OnLoginSuccess();
    void OnLoginFail();
    void AfterSave(SavedGameStatus status);
    void AfterLoad(SavedGameStatus status);
    void OnPlayError(PlayServiceError flags);

    const std::string& shownText() const { return shown_; }

private:
    void show(std::string text);
    std::string shown_;
    Connection saveConnection_, loadConnection_;
};

}  // namespace tenfold
