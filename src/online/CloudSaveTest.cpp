/*
 * Shows one line of text for each step of signing in, saving and loading. Outcomes arrive by two
 * routes: an error from PlayService through the callback given with the request, and the slot's
 * status through the manager's signals, connected at the start. A successful login goes straight
 * on to a load.
 */
#include "online/CloudSaveTest.h"

#include "online/CloudSaveManager.h"
#include "online/PlayService.h"
#include "platform/Runtime.h"

namespace tenfold {

void CloudSaveTest::onStarted() {
    CloudSaveManager& cloud = CloudSaveManager::Instance(runtime());
    // The manager is shared, so these handlers also run for saves and loads that another component
    // started.
    saveConnection_ = cloud.OnSave.connect([this](SavedGameStatus s) { AfterSave(s); });
    loadConnection_ = cloud.OnLoad.connect([this](SavedGameStatus s) { AfterLoad(s); });
}

void CloudSaveTest::show(std::string text) {
    // The text is kept even when no label is bound, so shownText() works without one.
    shown_ = std::move(text);
    if (debugText) debugText->text = shown_;
}

void CloudSaveTest::Login() {
    show("Login..");
    PlayService::Instance(runtime()).SignIn([this] { OnLoginSuccess(); }, [this] { OnLoginFail(); });
}

void CloudSaveTest::OnLoginSuccess() {
    show("Successful login! Attempting to load save file");
    CloudSaveManager::Instance(runtime()).LoadFromCloud([this](PlayServiceError e) { OnPlayError(e); });
}

void CloudSaveTest::OnLoginFail() {
    show("Failed to log in");
}

void CloudSaveTest::Logout() {
    show("Logged out!");
    PlayService::Instance(runtime()).SignOut();
}

void CloudSaveTest::Save() {
    show("Saving to cloud...");
    CloudSaveManager::Instance(runtime()).SaveToCloud([this](PlayServiceError e) { OnPlayError(e); });
}

void CloudSaveTest::Load() {
    show("Loading from cloud...");
    CloudSaveManager::Instance(runtime()).LoadFromCloud([this](PlayServiceError e) { OnPlayError(e); });
}

void CloudSaveTest::AfterSave(SavedGameStatus status) {
    if (status != SavedGameStatus::Success) {
        show(savedGameStatusName(status));
        return;
    }
    // The manager has already counted this save into the record it committed.
    const SaveState& s = CloudSaveManager::Instance(runtime()).state;
    show("Saving.. : " + std::to_string(s.SaveCount) + " at " + s.LastSaveTime.toStoredText());
}

void CloudSaveTest::AfterLoad(SavedGameStatus status) {
    if (status != SavedGameStatus::Success) {
        show(savedGameStatusName(status));
        return;
    }
    // LoadCallback stores the record before it emits, so this is the one just loaded; after an
    // empty slot it is a default SaveState.
    const SaveState& s = CloudSaveManager::Instance(runtime()).state;
    show("Loaded save! : " + std::to_string(s.SaveCount) + " from " + s.LastSaveTime.toStoredText());
}

void CloudSaveTest::OnPlayError(PlayServiceError flags) {
    // Replaces the "Saving to cloud..." or "Loading from cloud..." line when the request ends in a
    // PlayService error.
    show(playServiceErrorText(flags));
}

}  // namespace tenfold
