/*
 * Saving and loading take the same path: PlayService opens the slot, the game services commit or
 * read it, and OnSave or OnLoad announces the outcome. Problems found before the slot is asked for
 * go to the errorCallback instead, and no signal fires for them.
 */
#include "online/CloudSaveManager.h"

#include "online/OnlineSettings.h"
#include "online/PlayService.h"
#include "platform/Runtime.h"

namespace tenfold {

CloudSaveManager& CloudSaveManager::Instance(Runtime& rt) {
    return rt.lazyInstance<CloudSaveManager>();
}

void CloudSaveManager::onStarted() {
    formatter = SaveStateFormat{};
    state = SaveState{};
}

void CloudSaveManager::SaveToCloud(std::function<void(PlayServiceError)> errorCallback) {
    PlayService::Instance(runtime()).OpenCloudSave(
        [this](SavedGameStatus status, SavedGameMetadata meta) { OnSaveResponse(status, meta); },
        std::move(errorCallback));
}

void CloudSaveManager::OnSaveResponse(SavedGameStatus status, const SavedGameMetadata& meta) {
    if (status != SavedGameStatus::Success) {
        OnSave.emit(status);
        return;
    }
    const DateTime now = runtime().deviceClock().now();
    SaveState next = state;
    // The count stops at INT32_MAX instead of passing it: 4 becomes 5, while 2147483647 stays as
    // it is.
    next.SaveCount = state.SaveCount < INT32_MAX ? state.SaveCount + 1 : state.SaveCount;
    next.LastSaveTime = now;
    // Kept apart from state until SaveCallback() knows the outcome, so a failed commit does not
    // use up a number. It is set before the commit call, ready even for an answer that comes at
    // once.
    committing_ = next;
    const std::string description = "Last save : " + now.toStoredText();
    gameServices(runtime()).commitSavedGame(
        meta, description, formatter.write(next),
        [this](SavedGameStatus s, SavedGameMetadata m) { SaveCallback(s, m); });
}

void CloudSaveManager::SaveCallback(SavedGameStatus status, const SavedGameMetadata& meta) {
    // When the slot kept another device's newer copy, this record was not stored: it stays as it was.
    otherDeviceKept = status == SavedGameStatus::Success && meta.otherDeviceKept;
    if (status == SavedGameStatus::Success && committing_ && !otherDeviceKept) state = *committing_;
    // Cleared on every outcome, so a later answer cannot adopt the record of a finished commit.
    committing_.reset();
    // Emitted last, because listeners such as GameServicesPanel::cloudAnswer() read state and
    // otherDeviceKept during the signal.
    OnSave.emit(status);
}

void CloudSaveManager::LoadFromCloud(std::function<void(PlayServiceError)> errorCallback) {
    PlayService::Instance(runtime()).OpenCloudSave(
        [this](SavedGameStatus status, SavedGameMetadata meta) { OnLoadResponse(status, meta); },
        std::move(errorCallback));
}

void CloudSaveManager::OnLoadResponse(SavedGameStatus status, const SavedGameMetadata& meta) {
    if (status != SavedGameStatus::Success) {
        OnLoad.emit(status);
        return;
    }
    gameServices(runtime()).readSavedGame(
        meta, [this](SavedGameStatus s, std::string bytes) { LoadCallback(s, bytes); });
}

void CloudSaveManager::LoadCallback(SavedGameStatus status, const std::string& bytes) {
    if (status != SavedGameStatus::Success) {
        OnLoad.emit(status);
        return;
    }
    if (bytes.empty()) {
        state = SaveState{};  // a slot nobody has written yet
        OnLoad.emit(status);
        return;
    }
    const auto record = DeserializeState(bytes);
    if (!record) {
        runtime().log().write("cloud save: the slot holds " + std::to_string(bytes.size()) +
                              " bytes that are not a record; the record stays");
        // The read itself succeeded, so passing status on would tell listeners that a record had
        // been loaded.
        OnLoad.emit(SavedGameStatus::InternalError);
        return;
    }
    state = *record;
    OnLoad.emit(status);
}

}  // namespace tenfold
