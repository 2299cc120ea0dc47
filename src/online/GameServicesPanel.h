// The player's game services panel: sign in with a name and sign out, the achievements and the
// leaderboard (the best level) in a list of ten rows, and the cloud save and load of the cloud
// record. Opened from the settings; every text is the player's language. Answers that come after
// the panel is gone are dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/OnlineTexts.h"
#include "online/PlayServiceError.h"
#include "platform/Component.h"
#include "platform/GameServices.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class GameServicesPanel : public Component {
public:
    Ref<InputField> nameField;
    Ref<Label> playerText;
    Ref<Button> signInButton;
    Ref<Button> signOutButton;
    Ref<Label> listTitle;
    std::vector<Label*> rows;
    Ref<Label> cloudText;
    Ref<Button> saveButton;
    Ref<Button> loadButton;

    void onStarted() override;
    void onShown() override;
    void onFrame() override;

    void Open();  // shows this panel in place of the one open
    void SignIn();
    void SignOut();
    void ShowAchievements();
    void ShowLeaderboard();
    void SaveToCloud();
    void LoadFromCloud();

private:
    // A line of the panel: a text key and its arguments, translated when shown.
    struct Line {
        TextKey key;
        std::vector<std::string> args;
    };
    void refresh();
    void showScreen(GameServicesScreen screen);
    void showList(GameServicesScreen screen, bool ok, std::vector<std::string> lines);
    void cloudAnswer(bool saving, SavedGameStatus status);
    void cloudRefused(PlayServiceError flags);
    std::string text(const Line& line) const;
    std::function<void()> guarded(std::function<void()> f);

    Line player_{onlinetext::kSignedOut, {}};
    Line title_{onlinetext::kListHint, {}};
    std::vector<std::string> listLines_;
    Line cloud_{onlinetext::kCloudHint, {}};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Connection screenConnection_, saveConnection_, loadConnection_, languageConnection_;
};

}  // namespace tenfold
