#include "heroes/DeadCountStarter.h"

#include "heroes/HeroBuyPanel.h"
#include "heroes/HeroLvlCount.h"

namespace tenfold {

// The rows sit in a panel that may never have been opened: their countdowns run as routines of
// this component, which is always on screen, and as repeating calls of the rows themselves.
void DeadCountStarter::UpdateHeroes() {
    if (!heroLvlCount) return;
    for (HeroBuyPanel* row : heroLvlCount->heroBuyPanel) startRoutine(row->StartCastCheck());
}

}  // namespace tenfold
