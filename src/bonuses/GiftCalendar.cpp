/*
 * Reads the gift calendar from its JSON file and checks each entry before it is accepted. The
 * roster must already be in the content, because hero gifts are checked against its size.
 */
#include "bonuses/GiftCalendar.h"

#include "core/ContentReader.h"
#include "core/GameContent.h"

namespace tenfold {

void GiftCalendar::read(const std::string& dir, GameContent& content) {
    const ContentFile file = ContentFile::read(dir + "/gifts.json");
    const ContentEntry root = file.root();
    root.onlyKeys({"gifts"});
    const auto entries = root.entries("gifts");
    if (entries.empty() || entries.size() > kMaxDays)
        root.fail("gifts", "needs 1 to " + std::to_string(kMaxDays) + " gifts");
    // The highest valid hero slot: a roster of 58 heroes allows 0 to 57.
    const auto lastSlot = static_cast<std::int64_t>(content.roster.size()) - 1;
    GiftCalendar calendar;
    for (const ContentEntry& e : entries) {
        Gift g;
        // Asked for explicitly, because choiceOr would turn a missing kind into a currency gift.
        if (!e.has("kind")) e.fail("kind", "missing (hero, chest or currency)");
        g.kind = e.choiceOr<Gift::Kind>(
            "kind", Gift::Kind::Currency,
            {{"hero", Gift::Kind::Hero}, {"chest", Gift::Kind::Chest}, {"currency", Gift::Kind::Currency}});
        switch (g.kind) {
            case Gift::Kind::Hero:
                // Each kind admits only its own keys, so a field that belongs to another kind is a
                // fault and isn't silently ignored.
                e.onlyKeys({"kind", "hero"});
                g.heroId = static_cast<std::int32_t>(e.integer("hero", 0, lastSlot));
                break;
            case Gift::Kind::Chest:
                e.onlyKeys({"kind", "count"});
                g.chestCount = static_cast<std::int32_t>(e.integer("count", 1, 100));
                break;
            case Gift::Kind::Currency:
                e.onlyKeys({"kind", "currency", "count"});
                // The range matches the numbers CurrencyField knows, so GrantCurrency finds a
                // purse field for each gift.
                g.currencyId = static_cast<std::int32_t>(e.integer("currency", 0, 6));
                g.currencyCount = static_cast<std::int32_t>(e.integer("count", 1, 1000000000));
                break;
        }
        calendar.gifts.push_back(g);
    }
    // Stored only after every entry has passed; a fault on the way throws and leaves the content
    // without a partial calendar.
    content.put(std::move(calendar));
}

}  // namespace tenfold
