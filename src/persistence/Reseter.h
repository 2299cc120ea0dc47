// The two ways back to the beginning: ResetAll returns the progress in memory to a starting state
// and saves it (keeping the best level, entitie, dead heroes' cooldowns and every key outside the
// save catalogue); CleanAll deletes every key of the store and leaves memory as it is.
#pragma once

#include "platform/Component.h"

namespace tenfold {

class Attack;

class Reseter : public Component {
public:
    Attack* attack = nullptr;

    void ResetAll();
    void CleanAll();
};

}  // namespace tenfold
