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

    // Adds to one currency (a negative amount takes away); the guarded value gets a fresh salt.
    void add(SafeBigInt Money::*currency, const BigNum& amount) {
        this->*currency = static_cast<BigNum>(this->*currency) + amount;
    }
};

}  // namespace tenfold
