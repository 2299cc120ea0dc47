// A copy of a template object for a list: named for its place, with the template's localized labels
// (whose components are not copied with the object) localized again in the copy.
#pragma once

#include <string>

#include "platform/SceneObject.h"

namespace tenfold {

SceneObject& copyTemplate(const SceneObject& templ, SceneObject& parent, std::string name);

}  // namespace tenfold
