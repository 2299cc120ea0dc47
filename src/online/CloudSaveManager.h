// Keeps the cloud record and writes it to, or reads it from, the cloud slot. A lazily made
// singleton (CloudSaveManager::Instance(rt)). OnSave and OnLoad carry the platform's status.
//
// A save commits the record it is about to hold (one more save, at this moment) and adopts it once
// the commit succeeded, so the slot holds the count and time of the save that wrote it. A load
// takes the slot's record only when the read succeeded: an empty slot (a new one) gives a fresh
// record, and bytes that are not a record leave the current one and report InternalError.
#pragma once

#include <functional>
#include <string>

#include "online/PlayServiceError.h"
#include "online/SaveState.h"
#include "online/SaveStateFormat.h"
#include "platform/Component.h"
#include "platform/GameServices.h"
#include "platform/Signal.h"

namespace tenfold {

class CloudSaveManager : public Component {
public:
    static constexpr const char* kTypeName = "CloudSaveManager";
    static CloudSaveManager& Instance(Runtime& rt);

    SaveState state;
    SaveStateFormat formatter;
    Signal<SavedGameStatus> OnSave;
    Signal<SavedGameStatus> OnLoad;
    // After a save answered Success: the slot kept another device's newer copy instead of this one
    // (its conflict strategy chose it), and `state` stayed as it was.
    bool otherDeviceKept = false;

    void onStarted() override;

    SaveState& State() { return state; }
    void SaveToCloud(std::function<void(PlayServiceError)> errorCallback);
    void LoadFromCloud(std::function<void(PlayServiceError)> errorCallback);

    std::string SerializeState() const { return formatter.write(state); }
    std::optional<SaveState> DeserializeState(const std::string& bytes) const {
        return formatter.read(bytes);
    }

    void OnSaveResponse(SavedGameStatus status, const SavedGameMetadata& meta);
    void SaveCallback(SavedGameStatus status, const SavedGameMetadata& meta);
    void OnLoadResponse(SavedGameStatus status, const SavedGameMetadata& meta);
    void LoadCallback(SavedGameStatus status, const std::string& bytes);

private:
    std::optional<SaveState> committing_;  // the record of the commit under way
};

}  // namespace tenfold
