/*
 * Tells the component factory how to build four screens and the backup row from a scene layout:
 * which names bind to which fields, and which action names call which methods. The strings are
 * what a layout refers to, so renaming one here means changing the layouts that use it.
 */
#include "safekeeping/SafekeepingComponents.h"

#include "platform/widgets/Widgets.h"
#include "safekeeping/RefusedStart.h"
#include "safekeeping/RestoreNotice.h"
#include "safekeeping/SaveWarning.h"
#include "safekeeping/SavesPanel.h"

namespace tenfold {

void registerSafekeepingComponents(ComponentFactory& factory) {
    factory.add<SaveWarning>("SaveWarning")
        .object("banner", &SaveWarning::banner)
        .component<Label>("title", &SaveWarning::title)
        .component<Label>("reason", &SaveWarning::reason);

    factory.add<SavesPanel>("SavesPanel")
        .component<Label>("empty", &SavesPanel::empty)
        .components<BackupRow>("rows", [](SavesPanel& panel, const std::vector<BackupRow*>& rows) {
            // The panel and its rows are linked both ways here: the panel fills its rows on a
            // refresh, and a row needs its panel to pass on a tap on Restore.
            panel.rows = rows;
            for (BackupRow* row : rows) row->panel = &panel;
        });

    // The index is the row's position in the panel's list of backups, counted from 0, so it has to
    // agree with the order of the "rows" binding.
    factory.add<BackupRow>("BackupRow")
        .number("index", &BackupRow::index, 0, 1000)
        .object("row", &BackupRow::row)
        .component<Label>("moment", &BackupRow::moment)
        .component<Label>("level", &BackupRow::level)
        .action("Restore", &BackupRow::Restore);

    factory.add<RefusedStart>("RefusedStart")
        .component<Label>("reason", &RefusedStart::reason)
        .action("Close", &RefusedStart::Close);

    factory.add<RestoreNotice>("RestoreNotice")
        .object("window", &RestoreNotice::window)
        .component<Label>("title", &RestoreNotice::title)
        .component<Label>("text", &RestoreNotice::text)
        .object("savesPanel", &RestoreNotice::savesPanel)
        .action("Close", &RestoreNotice::Close)
        .action("OpenBackups", &RestoreNotice::OpenBackups);
}

}  // namespace tenfold
