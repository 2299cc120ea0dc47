/*
 * Routes the clipboard and the file choice through the hooks in SaveTransfer when they are set and
 * otherwise through the process itself, and makes the save text of the running game.
 */
#include "comfort/SaveTransfer.h"

#include <filesystem>

#include "comfort/SaveText.h"
#include "core/GameSignals.h"
#include "core/SaveRequest.h"
#include "platform/Runtime.h"
#include "platform/StoreShelf.h"

namespace tenfold {

void copyText(Runtime& rt, const std::string& text) {
    auto& t = rt.statics<SaveTransfer>();
    if (t.copy)
        t.copy(text);
    else
        t.processClipboard = text;
}

std::optional<std::string> pasteText(Runtime& rt) {
    auto& t = rt.statics<SaveTransfer>();
    if (t.paste) return t.paste();
    return t.processClipboard;
}

std::optional<std::string> chooseSaveFile(Runtime& rt, bool saving) {
    auto& t = rt.statics<SaveTransfer>();
    if (t.chooseFile) return t.chooseFile(saving);
    const auto& shelf = rt.statics<StoreShelf>();
    // Without a store on disk there is no profile folder, so the answer is the same as a cancel.
    if (!shelf.onDisk) return std::nullopt;
    return (std::filesystem::path(shelf.storePath).parent_path() / "exported-save.txt").string();
}

std::string exportRunningGame(Runtime& rt) {
    // Must come first, as the text is made from the prefs.
    requestSave(rt);
    return writeSaveText(rt.prefs(), rt.statics<SaveCatalog>(), rt.statics<GuardSettings>(), TENFOLD_VERSION);
}

}  // namespace tenfold
