// The purse: seven currencies, each a display text and a guarded big integer.
#pragma once

#include <array>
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

    // The seven currencies, in the order the save writes them.
    static constexpr std::array<SafeBigInt Money::*, 7> kCurrencies = {
        &Money::gold,  &Money::ore,      &Money::silver,          &Money::entitie,
        &Money::ether, &Money::entities, &Money::entitiesInactive};

    // True when any currency holds more than nothing.
    bool anyHeld() const {
        for (SafeBigInt Money::*c : kCurrencies)
            if (static_cast<BigNum>(this->*c) > 0) return true;
        return false;
    }

    // Adds to one currency (a negative amount takes away); the guarded value gets a fresh salt.
    void add(SafeBigInt Money::*currency, const BigNum& amount) {
        this->*currency = static_cast<BigNum>(this->*currency) + amount;
    }
};

}  // namespace tenfold
