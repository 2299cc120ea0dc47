/*
 * Holds what the panel says as data and lets refresh() write all of it to the widgets: player_,
 * title_ and cloud_ are text keys with arguments, listLines_ the finished rows. An action sets a
 * waiting line, refreshes and calls PlayService or CloudSaveManager; the answer then replaces that
 * line and refreshes again. Lists are fetched when the services raise screenRequested, cloud
 * results come through OnSave and OnLoad, and refusals through the error callback.
 */
#include "online/GameServicesPanel.h"

#include "core/FightCounters.h"
#include "localization/LocalizationManager.h"
#include "online/CloudSaveManager.h"
#include "online/OnlineSettings.h"
#include "online/PlayService.h"
#include "platform/Runtime.h"
#include "platform/ServiceGameServices.h"

namespace tenfold {

// The wrapper holds only a weak reference to alive_, which the panel owns. Once the panel is
// destroyed, lock() gives null and f, which captures this, is not run. Capturing the shared
// pointer itself would keep the flag alive and defeat the test.
std::function<void()> GameServicesPanel::guarded(std::function<void()> f) {
    return [weak = std::weak_ptr<bool>(alive_), f = std::move(f)] {
        if (weak.lock()) f();
    };
}

void GameServicesPanel::onStarted() {
    Runtime& rt = runtime();
    screenConnection_ =
        gameServices(rt).screenRequested.connect([this](GameServicesScreen s) { showScreen(s); });
    CloudSaveManager& cloud = CloudSaveManager::Instance(rt);
    saveConnection_ = cloud.OnSave.connect([this](SavedGameStatus s) { cloudAnswer(true, s); });
    loadConnection_ = cloud.OnLoad.connect([this](SavedGameStatus s) { cloudAnswer(false, s); });
    languageConnection_ = rt.statics<Localization>().OnLanguageChange.connect([this] { refresh(); });
    // The name signed in with last, unless the player has typed one already.
    if (nameField && nameField->text.empty()) nameField->text = gameServices(rt).localPlayerName();
    refresh();
}

void GameServicesPanel::onShown() {
    onFrame();  // the buttons grey out before the panel is first drawn
    refresh();
}

// Asks for the sign-in state every frame, so a sign-in begun elsewhere, such as PlayService's
// attempt with the stored account, also reaches the buttons and the player line.
void GameServicesPanel::onFrame() {
    const bool signedIn = gameServices(runtime()).isAuthenticated();
    if (signInButton) signInButton->interactable = !signedIn;
    if (signOutButton) signOutButton->interactable = signedIn;
    if (saveButton) saveButton->interactable = signedIn;
    if (loadButton) loadButton->interactable = signedIn;
    // Both branches act only on a change, which spares a refresh per frame. While signed out,
    // lines such as kBadName or kSignInFailed stay readable, because the second branch replaces
    // only kSignedInAs.
    if (signedIn && std::string_view(player_.key) != onlinetext::kSignedInAs) {
        player_ = {onlinetext::kSignedInAs, {gameServices(runtime()).localPlayerName()}};
        refresh();
    } else if (!signedIn && std::string_view(player_.key) == onlinetext::kSignedInAs) {
        player_ = {onlinetext::kSignedOut, {}};
        refresh();
    }
}

std::string GameServicesPanel::text(const Line& line) const {
    Runtime& rt = runtime();
    // The number of arguments picks the call; a line with more than two would show only its first
    // two.
    switch (line.args.size()) {
        case 0:
            return LocalizationManager::GetTranslate(rt, line.key);
        case 1:
            return LocalizationManager::GetTranslateWith(rt, line.key, {line.args[0]});
        default:
            return LocalizationManager::GetTranslateWith(rt, line.key, {line.args[0], line.args[1]});
    }
}

void GameServicesPanel::refresh() {
    if (playerText) playerText->text = text(player_);
    if (listTitle) listTitle->text = text(title_);
    // Rows past the end of the list are blanked, so a shorter list leaves nothing of the longer
    // one before it: 3 lines in 10 rows clear the last 7.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->text = i < listLines_.size() ? listLines_[i] : "";
    if (cloudText) cloudText->text = text(cloud_);
    if (nameField)
        nameField->placeholder = LocalizationManager::GetTranslate(runtime(), onlinetext::kNamePlaceholder);
}

void GameServicesPanel::Open() {
    if (SceneObject* panels = object().parent())
        for (const auto& p : panels->children()) p->setActive(false);
    // Has to follow the loop, which switches this panel off along with its siblings.
    object().setActive(true);
}

void GameServicesPanel::SignIn() {
    GameServices& services = gameServices(runtime());
    const std::string name = nameField ? nameField->text : services.localPlayerName();
    // Checked before the name is stored, so a refused one neither replaces the stored name nor
    // starts a sign-in.
    if (!ServiceGameServices::isPlayerName(name)) {
        player_ = {onlinetext::kBadName, {}};
        refresh();
        return;
    }
    services.setLocalPlayerName(name);
    // Shown before the call, because PlayService::SignIn() can report a failure before it returns,
    // and a waiting line set afterwards would hide it.
    player_ = {onlinetext::kSigningIn, {}};
    refresh();
    PlayService::Instance(runtime()).SignIn(
        guarded([this] {
            player_ = {onlinetext::kSignedInAs, {gameServices(runtime()).localPlayerName()}};
            refresh();
        }),
        guarded([this] {
            player_ = {onlinetext::kSignInFailed, {}};
            refresh();
        }));
}

void GameServicesPanel::SignOut() {
    PlayService::Instance(runtime()).SignOut();
    player_ = {onlinetext::kSignedOut, {}};
    refresh();
}

void GameServicesPanel::ShowAchievements() {
    PlayService::Instance(runtime()).ShowAchievement();
}

void GameServicesPanel::ShowLeaderboard() {
    // The best level reached is the player's score; the list follows once it is reported.
    Runtime& rt = runtime();
    PlayService& play = PlayService::Instance(rt);
    const std::string board = leaderboardIdOf(rt);
    const std::int32_t best = rt.statics<FightCounters>().lvlMax;
    title_ = {onlinetext::kLoading, {}};
    listLines_.clear();
    refresh();
    auto alive = std::weak_ptr<bool>(alive_);
    // The callback ignores whether the report succeeded, so a failed post still leads to the list.
    // It holds a weak reference for the same reason as guarded(), which cannot wrap a callback
    // that takes an argument.
    play.PostToLeaderboard(best, board, "", [this, alive, board](bool) {
        if (alive.lock()) PlayService::Instance(runtime()).ShowLeaderboard(board);
    });
}

void GameServicesPanel::showScreen(GameServicesScreen screen) {
    title_ = {onlinetext::kLoading, {}};
    listLines_.clear();
    refresh();
    Runtime& rt = runtime();
    auto alive = std::weak_ptr<bool>(alive_);
    if (screen == GameServicesScreen::Achievements) {
        gameServices(rt).loadAchievements([this, alive](bool ok, std::vector<AchievementProgress> list) {
            // Comes before any use of the panel, since translating the rows already needs
            // runtime().
            if (!alive.lock()) return;
            std::vector<std::string> lines;
            for (const auto& a : list)
                lines.push_back(LocalizationManager::GetTranslateWith(runtime(), onlinetext::kAchievementRow,
                                                                      {a.id, std::to_string(a.steps)}));
            showList(GameServicesScreen::Achievements, ok, std::move(lines));
        });
        return;
    }
    PlayService::Instance(rt).GetLeaderboardData(leaderboardIdOf(rt), [this, alive](
                                                                          std::vector<LeaderboardScore> s) {
        if (!alive.lock()) return;
        std::vector<std::string> lines;
        for (const auto& row : s)
            lines.push_back(std::to_string(row.rank) + ". " + row.player + " — " + std::to_string(row.score));
        // GetLeaderboardData() passes on no success flag, so the sign-in state stands in for it:
        // signed out reads as a failed list, signed in without rows as no scores yet.
        const bool ok = gameServices(runtime()).isAuthenticated();
        showList(GameServicesScreen::Leaderboards, ok, std::move(lines));
    });
}

void GameServicesPanel::showList(GameServicesScreen screen, bool ok, std::vector<std::string> lines) {
    const bool achievements = screen == GameServicesScreen::Achievements;
    // Failure is tested first, because a failed answer may also carry no lines and would otherwise
    // be shown as an empty list.
    if (!ok)
        title_ = {onlinetext::kListFailed, {}};
    else if (lines.empty())
        title_ = {achievements ? onlinetext::kNoAchievements : onlinetext::kNoScores, {}};
    else
        title_ = {achievements ? onlinetext::kAchievements : onlinetext::kLeaderboard, {}};
    // Only shortens: 14 lines for 10 rows keep the first 10, while a shorter list is left for
    // refresh() to pad with blanks.
    if (lines.size() > rows.size()) lines.resize(rows.size());
    listLines_ = std::move(lines);
    refresh();
}

void GameServicesPanel::SaveToCloud() {
    cloud_ = {onlinetext::kCloudSaving, {}};
    refresh();
    CloudSaveManager::Instance(runtime()).SaveToCloud(
        [weak = std::weak_ptr<bool>(alive_), this](PlayServiceError e) {
            if (weak.lock()) cloudRefused(e);
        });
}

void GameServicesPanel::LoadFromCloud() {
    cloud_ = {onlinetext::kCloudLoading, {}};
    refresh();
    CloudSaveManager::Instance(runtime()).LoadFromCloud(
        [weak = std::weak_ptr<bool>(alive_), this](PlayServiceError e) {
            if (weak.lock()) cloudRefused(e);
        });
}

void GameServicesPanel::cloudRefused(PlayServiceError flags) {
    // Several flags can be set at once, and the missing sign-in wins, being something the player
    // can settle on this panel. NotAuthenticated with SaveGameNotEnabled (2 | 4 = 6) therefore
    // shows kSignInFirst.
    cloud_ = hasFlag(flags, PlayServiceError::NotAuthenticated) ? Line{onlinetext::kSignInFirst, {}}
                                                                : Line{onlinetext::kCloudOff, {}};
    refresh();
}

void GameServicesPanel::cloudAnswer(bool saving, SavedGameStatus status) {
    if (status != SavedGameStatus::Success) {
        cloud_ = {onlinetext::kCloudFailed, {savedGameStatusName(status)}};
    } else if (saving && CloudSaveManager::Instance(runtime()).otherDeviceKept) {
        // Asked only for a save, because a load does not reset otherDeviceKept and it may still be
        // true from an earlier save.
        cloud_ = {onlinetext::kCloudOtherKept, {}};
    } else {
        // CloudSaveManager updates state before it emits, so this count belongs to the record just
        // saved or loaded.
        const SaveState& s = CloudSaveManager::Instance(runtime()).state;
        cloud_ = {saving ? onlinetext::kCloudSaved : onlinetext::kCloudLoaded, {std::to_string(s.SaveCount)}};
    }
    refresh();
}

}  // namespace tenfold
