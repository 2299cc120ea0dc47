// The daily gift calendar, authored in content/gifts.json: one gift a day, taken in order. A gift
// is a hero of the roster, a number of hero chests, or an amount of one currency.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold {

struct GameContent;

struct Gift {
    enum class Kind { Hero, Chest, Currency };
    Kind kind = Kind::Currency;
    std::int32_t heroId = 0;      // a roster slot
    std::int32_t chestCount = 0;  // chests opened
    std::int32_t currencyId = 0;  // 0 gold, 1 ore, 2 silver, 3 entitie, 4 ether, 5 entities, 6 inactive
    std::int32_t currencyCount = 0;
};

struct GiftCalendar {
    static constexpr std::size_t kMaxDays = 60;
    std::vector<Gift> gifts;

    // Reads <dir>/gifts.json against the roster already read; a fault throws ContentError.
    static void read(const std::string& dir, GameContent& content);
};

}  // namespace tenfold
