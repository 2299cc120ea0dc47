/*
 * Builds a start scene from its layout, adds an object for the localization, and then lets the
 * factory wire the components the layout asked for. The localization is shown before the wiring.
 */
#include "scenes/StartScenes.h"

#include "localization/LocalizationManager.h"
#include "scenes/LayoutLoader.h"

namespace tenfold::scenes {

void buildStartScene(Runtime& rt, SceneObject& root, const GameContent& content,
                     const ComponentFactory& components, const std::string& layout) {
    const LayoutWiring wiring = loadLayout(content.dir + "/" + layout, root);
    rt.app().version = content.version;
    // The first scene of a process loads the table and chooses the language.
    SceneObject& localization = root.addChild("Localization", false);
    auto& manager = localization.addComponent<LocalizationManager>();
    // The table is assigned while the object is still hidden, so it is in place when the manager
    // is shown. The manager gets its own copy; content without a table leaves textFile unset.
    if (const auto* table = content.find<LocalizationTable>())
        manager.textFile = std::make_shared<const LocalizationTable>(*table);
    localization.setActive(true);
    WiringValues values;
    values.numbers = {{"hitEffectSeconds", content.hitEffectSeconds},
                      {"critEffectSeconds", content.critEffectSeconds},
                      {"version", content.version}};
    components.build(wiring, root, values);
}

}  // namespace tenfold::scenes
