/*
 * Picks a scene index from the stored first-start flag when the component is created, then loads
 * that scene in a routine that updates the progress bar frame by frame.
 */
#include "navigation/SceneLoading.h"

#include <algorithm>

#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

std::int32_t SceneLoading::SceneFor(const PrefStore& store, bool& first) {
    if (!store.hasKey(kFirstStartKey)) {
        first = true;
        return 2;
    }
    // A stored value other than 1 counts as already finished: 0 gives first = false and scene 1.
    first = store.getInt(kFirstStartKey) == 1;
    return first ? 2 : 1;
}

void SceneLoading::onCreated() {
    sceneId = SceneFor(runtime().prefs(), isFirst);
}

void SceneLoading::onStarted() {
    startRoutine(AsyncLoad());
}

Routine SceneLoading::AsyncLoad() {
    auto load = runtime().loadSceneAsync(sceneId);
    while (!load->isDone) {
        // The load reports 0.9 once the scene is ready and waits for its activation.
        if (progressBar) progressBar->value = std::min(1.0f, load->progress / 0.9f);
        co_await nextFrame();
    }
}

void SceneLoad::Load() {
    runtime().loadSceneAsync(0);
}

}  // namespace tenfold
