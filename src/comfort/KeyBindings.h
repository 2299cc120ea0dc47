// The keys of keyboard play, as authored in content/keys.json: one row a key. The client sends
// the keys it sees through KeyboardPlay; the settings' key list is written from the same rows, so
// a panel added later gets its key by adding one row that presses its tab.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tenfold {

struct KeyBinding {
    enum class Action {
        Tap,    // taps the enemy on screen (held down: at the human rate)
        Press,  // presses the button at `target`, as a finger on its middle does
        Close,  // presses the close button of the window on top
        Mute,   // silences the game or gives its sound back
    };
    std::string key;  // the key's name as the client's keyboard names it: "Space", "H", "1"
    Action action = Action::Press;
    std::string target;   // the object path a Press presses
    std::string text;     // the localization key of what the key does
    std::string keyText;  // the localization key of the key's own name ("Space"); empty: `key`
};

struct KeyBindings {
    std::vector<KeyBinding> rows;
    std::vector<std::string> tapAreas;      // where a Tap lands, the first on screen
    std::vector<std::string> closeButtons;  // the names of the buttons that close a window

    // The row of a key, compared without regard to case; nullptr when the key is not bound.
    const KeyBinding* find(std::string_view key) const;
};

// Reads content/keys.json; a fault throws ContentError naming the file, the row and the field.
KeyBindings readKeyBindings(const std::string& path);

}  // namespace tenfold
