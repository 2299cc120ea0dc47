// `calc rarity`, `calc chest` and `calc shards`: the rarity price, the chest's hero and the shards
// of one chest, on their own.
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "heroes/RarityRules.h"

namespace tenfold::cli {

// The currency is chosen by the rarity the hero has now, but the price is asked for the rarity it
// would reach: for --rarity 2 the call is RarityPrice(3). With no currency the price lookup is
// skipped and the price is 0.
int calcRarity(const Options&, const Arguments& args) {
    long long rarity = 0;
    if (!parseInt(args.values.at("rarity"), 0, 1000000, rarity))
        return fail("--rarity needs a whole number from 0");
    const auto r = static_cast<std::int32_t>(rarity);
    const RarityCurrency currency = RarityRaiseCurrency(r);
    const std::int32_t price = currency == RarityCurrency::None ? 0 : RarityPrice(r + 1);
    printJson(nlohmann::ordered_json{{"price", std::to_string(price)}, {"currency", currencyName(currency)}}
                  .dump());
    return 0;
}

// The draw comes from the command line instead of a random source, so the same arguments can be
// repeated and each of the hundred outcomes tried.
int calcChest(const Options&, const Arguments& args) {
    const std::string& k = args.values.at("lvl-max-have");
    // Stays empty for the word none, which keeps a missing best level distinct from a stored level
    // 0.
    std::optional<std::int64_t> best;
    long long value = 0;
    if (k != "none") {
        if (!parseInt(k, 0, 2147483647, value))
            return fail("--lvl-max-have needs a whole number from 0 or none");
        best = value;
    }
    long long draw = 0;
    if (!parseInt(args.values.at("draw"), 0, 99, draw))
        return fail("--draw needs a whole number from 0 to 99");
    printJson(nlohmann::json{{"slot", ChestHeroSlot(best, static_cast<std::int32_t>(draw))}}.dump());
    return 0;
}

int calcShards(const Options&, const Arguments& args) {
    long long draw = 0, price = 0;
    if (!parseInt(args.values.at("draw"), 0, 99, draw))
        return fail("--draw needs a whole number from 0 to 99");
    if (!parseInt(args.values.at("price-shards"), 0, 2147483647, price))
        return fail("--price-shards needs a whole number from 0");
    // Both values were bounded to the 32-bit signed range above, so the casts keep them intact.
    const std::int32_t shards =
        ChestShards(static_cast<std::int32_t>(draw), static_cast<std::int32_t>(price));
    printJson(nlohmann::json{{"shards", shards}}.dump());
    return 0;
}

}  // namespace tenfold::cli
