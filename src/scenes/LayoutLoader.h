// Reads a scene layout (JSON) into scene objects with their widgets.
//
// A layout file is {"children": [object, ...]}. An object is
//   {"name": "HpBar", "rect": [x, y, w, h], "active": true,
//    "label": {...}, "image": {...}, "slider": {...}, "button": {...}, "toggle": {...},
//    "input": {...}, "animator": {}, "enemy": {...}, "audio": {...}, "scroll": {...},
//    "children": [...], "include": "panels/heroes.json"}
// Rectangles are in reference units of a 540 x 960 portrait screen, relative to the parent; a
// missing rect fills the parent. "include" (a file name or a list of them, relative to the folder
// of the first file loaded) appends the children of another layout file to the object.
#pragma once

#include <string>

#include "core/ContentError.h"
#include "platform/SceneObject.h"

namespace tenfold::scenes {

// Builds the objects of the layout file under parent. Throws ContentError naming the file, the
// entry (the object's path in the layout) and the field when the file is missing or malformed.
void loadLayout(const std::string& file, SceneObject& parent);

}  // namespace tenfold::scenes
