#include "heroes/TemplateCopy.h"

#include "localization/LocalizedText.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// The copy has the template's shape: the same children in the same order.
void localizeLike(const SceneObject& from, SceneObject& to) {
    if (const LocalizedText* text = from.getComponent<LocalizedText>())
        if (!to.getComponent<LocalizedText>()) to.addComponent<LocalizedText>().key = text->key;
    const auto& a = from.children();
    const auto& b = to.children();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) localizeLike(*a[i], *b[i]);
}

}  // namespace

SceneObject& copyTemplate(const SceneObject& templ, SceneObject& parent, std::string name) {
    SceneObject& copy = templ.runtime().instantiate(templ, parent);
    copy.setName(std::move(name));
    localizeLike(templ, copy);
    return copy;
}

}  // namespace tenfold
