// The comfort page of the settings: how numbers read, the scale of the layout, the mute switch,
// carrying the save as text (the clipboard or a file, with a look at an imported text before it
// replaces the game) and the list of keys, written from the binding table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "comfort/SaveText.h"
#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Image;
class Label;
class SceneObject;
class Toggle;

class ComfortPanel : public Component {
public:
    std::vector<Image*> formatButtons;  // suffix, scientific, engineering, letters
    Label* scaleText = nullptr;
    Toggle* muteToggle = nullptr;
    Toggle* floatingToggle = nullptr;  // the fight's floating numbers
    Label* status = nullptr;           // what the last copy, write or import did, or why it was refused
    SceneObject* confirm = nullptr;
    Label* previewLevel = nullptr;
    Label* previewPurse = nullptr;
    Label* previewHeroes = nullptr;
    SceneObject* keyList = nullptr;  // the scroll list the key rows are written into
    SceneObject* keyRow = nullptr;   // the row template: children Key and Action, each a label

    void onShown() override;
    void onFrame() override;

    void Suffix() { chooseFormat(0); }
    void Scientific() { chooseFormat(1); }
    void Engineering() { chooseFormat(2); }
    void Letters() { chooseFormat(3); }
    void ScaleDown();
    void ScaleUp();
    void Copy();      // the save text to the clipboard
    void SaveFile();  // ... to a file the player picks
    void Paste();     // an imported text from the clipboard, shown before it replaces the game
    void OpenFile();  // ... from a file the player picks
    void ConfirmImport();
    void CancelImport();

    // The text waiting for the player's answer (nothing when no import is asked).
    const std::optional<std::string>& pendingImport() const { return pending_; }
    void Refresh();

private:
    void chooseFormat(int format);
    void look(const std::string& text);  // checks an imported text and shows it or the refusal
    void say(const std::string& key, const std::string& argument = {});
    void writeKeyList();

    std::optional<std::string> pending_;
    std::string statusKey_, statusArgument_;
    std::int32_t shownFormat_ = -1, shownScale_ = -1;
    bool shownMuted_ = false;
    bool shownFloating_ = true;
    Connection languageChange_;
};

}  // namespace tenfold
