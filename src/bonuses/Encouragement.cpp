/*
 * Pays a one-time sum in gold when its panel is closed. The stored flag is set at each close, so
 * later closes only hide the panel.
 */
#include "bonuses/Encouragement.h"

#include "bonuses/Grants.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "rewards/Sales.h"

namespace tenfold {

void Encouragement::Close() {
    Runtime& rt = runtime();
    PrefStore& prefs = rt.prefs();
    // Read before the flag is set below, because both the payment and the save depend on the old
    // value.
    const bool unpaid = prefs.getInt(Sales::kEncouragementKey, 0) == 0;
    if (unpaid) GrantCurrency(rt, 0, BigNum(kGold));
    prefs.setInt(Sales::kEncouragementKey, 1);
    object().setActive(false);
    if (unpaid) SaveNow(rt);
}

}  // namespace tenfold
