/*
 * Loads the key table from its content file and looks keys up in it. Rows are checked one by one
 * as they are read, and the lookup used later in play also detects duplicates here. A table is
 * returned only when every row has passed.
 */
#include "comfort/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "core/ContentReader.h"

namespace tenfold {
namespace {

bool sameKey(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for the second text. The
    // casts matter since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const KeyBinding* KeyBindings::find(std::string_view key) const {
    for (const KeyBinding& row : rows)
        if (sameKey(row.key, key)) return &row;
    return nullptr;
}

KeyBindings readKeyBindings(const std::string& path) {
    const ContentFile file = ContentFile::read(path);
    const ContentEntry root = file.root();
    root.onlyKeys({"tapAreas", "closeButtons", "bindings"});
    KeyBindings out;
    out.tapAreas = root.texts("tapAreas");
    out.closeButtons = root.texts("closeButtons");
    for (const ContentEntry& e : root.entries("bindings")) {
        e.onlyKeys({"key", "action", "target", "text", "keyText"});
        KeyBinding b;
        b.key = e.text("key");
        if (b.key.empty()) e.fail("key", "needs the key's name");
        b.action = e.choiceOr<KeyBinding::Action>("action", KeyBinding::Action::Press,
                                                  {{"tap", KeyBinding::Action::Tap},
                                                   {"press", KeyBinding::Action::Press},
                                                   {"close", KeyBinding::Action::Close},
                                                   {"mute", KeyBinding::Action::Mute}});
        b.target = e.textOr("target", "");
        // Press is also the default, so a row with neither action nor target fails here.
        if (b.action == KeyBinding::Action::Press && b.target.empty())
            e.fail("target", "a press needs the path of its button");
        b.text = e.text("text");
        b.keyText = e.textOr("keyText", "");
        // Checked before the row is added, so it cannot match itself. Case is ignored: "h" after
        // "H" is a duplicate.
        if (out.find(b.key)) e.fail("key", "the key '" + b.key + "' is bound twice");
        out.rows.push_back(std::move(b));
    }
    return out;
}

}  // namespace tenfold
