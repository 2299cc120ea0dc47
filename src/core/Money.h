// The purse: seven currencies, each a display text and a guarded big integer.
#pragma once

#include <string>

#include "core/SafeValues.h"

namespace tenfold {

struct Money {
    std::string goldString;
    SafeBigInt gold;
    std::string oreString;
    SafeBigInt ore;
    std::string silverString;
    SafeBigInt silver;
    std::string entitieString;
    SafeBigInt entitie;
    std::string etherString;
    SafeBigInt ether;
    std::string entitiesString;
    SafeBigInt entities;
    std::string entitiesInactiveString;
    SafeBigInt entitiesInactive;
};

}  // namespace tenfold
