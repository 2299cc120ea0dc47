// The loot flags driven by the skills (the loot's statics). rt.statics<LootFlags>().
#pragma once

namespace tenfold {

struct LootFlags {
    bool isGoldenFever = false;
    bool isGnomeStinginess = false;
};

}  // namespace tenfold
