/*
 * Grants currency and hero levels directly in the game state, with no cost and no check of
 * progress. Each action copies the purse or a hero out of GameInfo, changes the copy and stores it
 * back. Only then does it recount the damage per second and request a save, so both see the new
 * values.
 */
#include "admin/AdminAddMoney.h"

#include "combat/Damage.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

void saveGame(Runtime& rt) {
    requestSave(rt);
}

}  // namespace

const std::string& AdminAddMoney::silverGrant() {
    static const std::string kText = "1" + std::string(300, '0');
    return kText;
}

void AdminAddMoney::AddMoney(int id) {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    Money purse = game.money;
    switch (id) {
        case 0: {
            const auto grant = BigNum::parse(silverGrant());
            if (!grant) rt.log().write(silverGrant() + " - у него косяк: " + silverGrant());
            // If the text does not parse, the failure is logged and zero is added, leaving the
            // silver as it was.
            purse.add(&Money::silver, grant.value_or(BigNum(0)));
            break;
        }
        case 1:
            purse.add(&Money::entities, BigNum(10000));
            break;
        case 2:
            purse.add(&Money::gold, BigNum(1000));
            break;
        case 3:
            purse.add(&Money::ether, BigNum(1000));
            break;
        case 4:
            purse.add(&Money::ore, BigNum(1000));
            break;
        default:
            break;
    }
    game.money = purse;
    RecountDPS(rt);
    saveGame(rt);
}

void AdminAddMoney::openPaidHeroes(int first) {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    for (int slot = first; slot < first + 3; ++slot) {
        // A shorter hero list ends the loop early: with 54 heroes, a start at 52 opens 52 and 53
        // only.
        if (slot >= static_cast<int>(game.Heroes.size())) break;
        Hero h = game.Heroes[static_cast<std::size_t>(slot)];
        if (h.lvlNow < 1) h.lvlNow = 1;  // a hero already owned keeps its level
        h.isBoughtDonate = true;
        game.Heroes[static_cast<std::size_t>(slot)] = h;
    }
    RecountDPS(rt);  // the new heroes fight from now on
    saveGame(rt);
}

void AdminAddMoney::OpenDragons() {
    openPaidHeroes(52);
}

void AdminAddMoney::OpenGods() {
    openPaidHeroes(55);
}

void AdminAddMoney::AddSimon() {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    if (game.Heroes.size() > 1) {
        Hero h = game.Heroes[1];
        // The cap is tested before the addition: 14000 still becomes 15000, while 14001 stays.
        if (h.lvlNow < kSimonCap) h.lvlNow += 1000;
        game.Heroes[1] = h;
    }
    RecountDPS(rt);
    saveGame(rt);
}

}  // namespace tenfold
