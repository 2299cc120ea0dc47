// The list of backups: when each was taken and the level it holds, with a button to go back to it.
// Going back quits the game (which saves, and its save becomes a backup too), puts the chosen copy
// in the store's place and starts again on it; the session does that after the frame.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/StoreBackups.h"

namespace tenfold {

class Label;
class SceneObject;
class BackupRow;

// "...{0}..." with the argument in place of {0}.
std::string withArgument(std::string text, const std::string& argument);

class SavesPanel : public Component {
public:
    std::vector<BackupRow*> rows;
    Label* empty = nullptr;  // shown when there is no backup to list

    void onStarted() override;
    void onShown() override;
    void Refresh();
    // Asks the session to go back to the backup shown in that row.
    void Restore(std::size_t row);
    const std::vector<BackupInfo>& listed() const { return listed_; }

    // "2026-12-23 20:15", from the backup's name.
    static std::string MomentText(const BackupInfo& backup);
    // The level the backup holds, read through the save catalogue; 0 when it cannot be read.
    static std::int64_t LevelOf(Runtime& rt, const BackupInfo& backup);

private:
    std::vector<BackupInfo> listed_;
    Connection languageChange_;
};

class BackupRow : public Component {
public:
    std::int32_t index = 0;
    SceneObject* row = nullptr;
    Label* moment = nullptr;
    Label* level = nullptr;
    SavesPanel* panel = nullptr;

    void Restore();
};

}  // namespace tenfold
