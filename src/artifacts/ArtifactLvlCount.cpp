/*
 * Moves the shared step on by one, x100 wrapping back to x1, then has the wired rows recompute in
 * turn.
 */
#include "artifacts/ArtifactLvlCount.h"

#include "artifacts/ArtifactBuyPanel.h"

namespace tenfold {

void ArtifactLvlCount::LvlCount() {
    static constexpr const char* kLabels[4] = {"x1", "x10", "x25", "x100"};
    lvlStat = (lvlStat + 1) % 4;
    if (_lvlCountText) _lvlCountText->text = kLabels[lvlStat];
    for (ArtifactBuyPanel* row : artifactBuyPanel)
        if (row) row->UpdateInfo();
}

}  // namespace tenfold
