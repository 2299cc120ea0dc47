#include "scenes/SceneCatalog.h"

#if __has_include("scenes/LayoutLoader.h")
#include "scenes/LayoutLoader.h"
#define TENFOLD_HAS_LAYOUT 1
#endif

namespace tenfold::scenes {

void buildScene(Runtime& runtime, int index, SceneObject& root) {
    (void)index;
#ifdef TENFOLD_HAS_LAYOUT
    loadLayout(runtime.contentDir + "/scenes/main.json", root);
#else
    (void)runtime;
    root.addChild("Canvas").rect = Rect{0, 0, 540, 960};
#endif
}

}  // namespace tenfold::scenes
