// What carrying a save as text needs beyond the rules: the system's clipboard, a file the player
// picks, and the session that replaces the running game. The client fills in the clipboard and
// the file picker (rt.statics<SaveTransfer>()); without a client the clipboard is the process's
// own and the file is "exported-save.txt" in the profile folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tenfold {

class Runtime;

struct SaveTransfer {
    std::function<void(const std::string&)> copy;
    std::function<std::optional<std::string>()> paste;
    // A path for writing (saving) or reading; nothing when the player cancelled.
    std::function<std::optional<std::string>(bool saving)> chooseFile;
    std::string processClipboard;  // the clipboard without a client

    // A checked save text to replace the game with; the session quits, keeps a backup of the game
    // it replaces, writes the text's entries and starts again after the frame.
    std::optional<std::string> importRequest;
};

void copyText(Runtime& rt, const std::string& text);
std::optional<std::string> pasteText(Runtime& rt);
std::optional<std::string> chooseSaveFile(Runtime& rt, bool saving);

// The save text of the running game now (the save writes everything first).
std::string exportRunningGame(Runtime& rt);

}  // namespace tenfold
