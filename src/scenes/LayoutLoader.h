// Reads a scene layout (JSON) into scene objects with their widgets.
//
// A layout file is {"children": [object, ...], "persistent": [...]}. An object is
//   {"name": "HpBar", "rect": [x, y, w, h], "active": true,
//    "label": {...}, "image": {...}, "slider": {...}, "button": {...}, "toggle": {...},
//    "input": {...}, "animator": {}, "enemy": {...}, "audio": {...}, "scroll": {...},
//    "components": [{"type": "Attack", "refs": {...}, "values": {...}}, ...],
//    "children": [...], "include": "panels/heroes.json"}
// Rectangles are in reference units of a 540 x 960 portrait screen, relative to the parent; a
// missing rect fills the parent. A label's "key" (in place of its "text") makes it a LocalizedText
// showing that key's translation in the selected language. "include" (a file name or a list of them, relative
// to the folder of the first file loaded) appends the children of another layout file to the object. A
// button's "onClick" lists its listeners: {"call": "OfflinePanel.Close", "object": "Canvas/OfflinePanel"},
// {"hide": "Canvas/UpdateWindow"} or {"show": ...}. "persistent" (first file only) points the
// components of objects that survive scene loads at this scene:
//   [{"object": "Game", "bind": [{"type": "Save", "refs": {"attack": "Canvas/Fight"}}]}]
// The loader builds objects and widgets; the components, references and listeners it collects are
// built by a ComponentFactory once the whole scene stands.
#pragma once

#include <string>

#include "core/ComponentFactory.h"
#include "core/ContentError.h"
#include "platform/SceneObject.h"

namespace tenfold::scenes {

// Builds the objects of the layout file under parent and returns what it asks the component
// factory for. Throws ContentError naming the file, the entry (the object's path in the layout)
// and the field when the file is missing or malformed.
LayoutWiring loadLayout(const std::string& file, SceneObject& parent);

}  // namespace tenfold::scenes
