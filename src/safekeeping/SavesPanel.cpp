/*
 * Lists the usable backups in a fixed set of rows, each with its moment and level, and records
 * which one the player wants back. Refresh runs when the panel is shown, or at a language change
 * while it is visible, and rebuilds `listed_`, which both the rows and Restore index. A tap goes
 * from BackupRow to its panel, which only leaves a path on the shared shelf.
 */
#include "safekeeping/SavesPanel.h"

#include "core/GuardSettings.h"
#include "core/SaveCatalog.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreShelf.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

std::string withArgument(std::string text, const std::string& argument) {
    // Only the first {0} is replaced; a text without one comes back unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

std::string SavesPanel::MomentText(const BackupInfo& backup) {
    if (!backup.moment) return backup.name;
    const std::string text = backup.moment->toStoredText();  // "2026-12-23 20:15:00"
    // Cuts the seconds, the last three characters: "2026-12-23 20:15:00" becomes "2026-12-23
    // 20:15".
    return text.substr(0, text.size() - 3);
}

std::int64_t SavesPanel::LevelOf(Runtime& rt, const BackupInfo& backup) {
    const auto& shelf = rt.statics<StoreShelf>();
    StoreFault fault;
    // The shelf's own opener is preferred when it is set; otherwise the backup's file is opened
    // for reading.
    std::unique_ptr<PrefStore> store =
        shelf.openBackup ? shelf.openBackup(backup) : SqlitePrefStore::openForReading(backup.path, fault);
    if (!store) return 0;
    for (const auto& section : rt.statics<SaveCatalog>().sections())
        for (const auto& key : section->keys())
            if (key->statePath() == "/fight/lvl") {
                const SaveRead r = key->read(*store, rt.statics<GuardSettings>());
                return r.status == SaveRead::Status::Ok ? r.value.asInt() : 0;
            }
    return 0;
}

void SavesPanel::onStarted() {
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        if (object().activeInHierarchy()) Refresh();
    });
}

void SavesPanel::onShown() {
    Refresh();
}

void SavesPanel::Refresh() {
    Runtime& rt = runtime();
    const auto& shelf = rt.statics<StoreShelf>();
    listed_.clear();
    if (shelf.listBackups)
        for (auto& b : shelf.listBackups(true))
            if (b.check.ok()) listed_.push_back(std::move(b));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        BackupRow* row = rows[i];
        if (!row || !row->row) continue;
        // With three backups and five rows, rows 0 to 2 are filled and 3 and 4 hidden; backups
        // beyond the last row stay in the list without a row.
        const bool used = i < listed_.size();
        row->row->setActive(used);
        if (!used) continue;
        if (row->moment) row->moment->text = MomentText(listed_[i]);
        if (row->level)
            row->level->text = withArgument(LocalizationManager::GetTranslate(rt, "Saves_Level"),
                                            std::to_string(LevelOf(rt, listed_[i])));
    }
    if (empty) {
        empty->text = LocalizationManager::GetTranslate(
            rt, shelf.onDisk || shelf.listBackups ? "Saves_None" : "Saves_InMemory");
        if (SceneObject* o = &empty->object()) o->setActive(listed_.empty());
    }
}

void SavesPanel::Restore(std::size_t row) {
    // The row is checked against the current list, so a row without a backup asks for nothing.
    if (row >= listed_.size()) return;
    runtime().statics<StoreShelf>().restoreRequest = listed_[row].path;
}

void BackupRow::Restore() {
    // The sign is tested before the cast, which would turn -1 into a huge row number.
    if (panel && index >= 0) panel->Restore(static_cast<std::size_t>(index));
}

}  // namespace tenfold
