/*
 * Reads the heroes from roster.json, declares how each one is saved, and writes some of their
 * derived values to the state JSON. readRoster checks each entry against its position and builds
 * the records in slot order. declareRoster walks those records, gives each hero its keys in the
 * save section and, when a game is passed, binds the keys to the record at the same index of
 * game->Heroes. Its two hooks bring derived values up to date after a load or a set.
 */
#include "heroes/Roster.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/ContentReader.h"
#include "core/Limits.h"
#include "heroes/HeroSlots.h"

namespace tenfold {
namespace {

constexpr std::int64_t kRosterInt32Max = std::numeric_limits<std::int32_t>::max();

// The bounds given to the reader keep the value within 0 to 2147483647, so the narrowing cast
// cannot change it.
std::int32_t rosterInt32(const ContentEntry& e, const char* key) {
    return static_cast<std::int32_t>(e.integer(key, 0, kRosterInt32Max));
}

std::string positiveDecimal(const ContentEntry& e, const char* key) {
    const std::string text = e.text(key);
    // Digits alone are accepted, so a sign, a decimal point or an exponent fails. Refusing a
    // leading zero also rules out "0" itself: "250" passes, while "0250", "-5" and "1e6" do not.
    const bool digits = !text.empty() && text.size() <= 400 && text.front() != '0' &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits)
        e.fail(key,
               "expected a positive decimal whole number in a text, found \"" + text.substr(0, 40) + "\"");
    return text;
}

}  // namespace

std::vector<Hero> readRoster(const std::string& dir) {
    const ContentFile f = ContentFile::read(dir + "/roster.json");
    std::vector<Hero> roster;
    std::set<std::int32_t> ids;
    const auto entries = f.root().entries("heroes");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ContentEntry& e = entries[i];
        e.onlyKeys({"slot", "name", "nameId", "id", "icon", "portrait", "kind", "isSharded", "priceShards",
                    "damage", "price"});
        // The written slot must equal the entry's position, because the position is what later
        // indexes the roster. A hero inserted in the middle of the file therefore needs every
        // later entry renumbered.
        if (e.integer("slot", 0, kRosterInt32Max) != static_cast<std::int64_t>(i))
            e.fail("slot", "expected " + std::to_string(i) + " (heroes are listed in slot order)");
        Hero h;
        h.name = shortText(e, "name");
        h.nameId = shortText(e, "nameId");
        h.id = rosterInt32(e, "id");
        // Stored keys are built from the id, so two heroes with one id would read and write the
        // same saved values.
        if (!ids.insert(h.id).second) e.fail("id", "used by another hero");
        h.icon = shortText(e, "icon");
        h.isSharded = e.flag("isSharded");
        h.priceShards = rosterInt32(e, "priceShards");
        if (h.isSharded && h.priceShards <= 0) e.fail("priceShards", "a shard hero needs shards");
        // Checked in both directions: a shard hero outside the shard slots fails, and so does an
        // ordinary hero placed in one.
        if (h.isSharded != isShardSlot(i))
            e.fail("isSharded", h.isSharded ? "this slot is not a shard hero's slot"
                                            : "this slot belongs to a shard hero");
        // Damage and price stay texts, parsed by the game at start; what it could not parse would
        // leave a hero dealing nothing, so they must be positive decimal whole numbers here.
        h.startDamageString = positiveDecimal(e, "damage");
        h.startPriceString = positiveDecimal(e, "price");
        roster.push_back(std::move(h));
    }
    if (roster.size() < 58) f.root().fail("heroes", "expected at least 58 heroes");
    return roster;
}

namespace {

// A plain cast of a value outside the 32-bit range would give an unrelated number; this stops at
// the nearest limit instead.
std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), kRosterInt32Max));
}

}  // namespace

void declareRoster(SaveCatalog& catalog, const GameContent& content, GameInfo* game) {
    SaveSection& heroes = catalog.section("heroes", "Heroes", "purse");
    for (std::size_t slot = 0; slot < content.roster.size(); ++slot) {
        const Hero& authored = content.roster[slot];
        const std::int32_t id = authored.id;
        const std::string at = "/heroes/" + std::to_string(slot) + "/";
        const auto index = static_cast<std::int64_t>(slot);
        const std::string label = "slot " + std::to_string(slot) + " " + authored.name;
        // The stored key follows the hero's id while the state path follows the slot: a hero with
        // id 7 in slot 3 appears under /heroes/3/ but is stored by 7. Changing an id therefore
        // cuts the hero off from its saved values. The lambda captures locals of this iteration by
        // reference, so it must not be kept beyond it.
        auto field = [&](const char* prefix, SaveKind kind, const char* name) -> SaveKey& {
            return heroes.key(storeKeyOf(prefix, id), kind).state(at + name).label(label);
        };
        // Binds a field of the hero record: copy the record, change the copy, write it back.
        auto bindInt = [game, slot](SaveKey& k, std::int32_t Hero::*member) {
            // The accessors run after this loop has ended, so they copy the game pointer and the
            // slot. They look the hero up on each call instead of holding a reference to it, which
            // means game->Heroes must contain this slot whenever a key is read or written.
            if (game)
                k.bind([game, slot, member] { return SaveValue(game->Heroes[slot].*member); },
                       [game, slot, member](const SaveValue& v) {
                           Hero h = game->Heroes[slot];
                           h.*member = v.asInt32();
                           game->Heroes[slot] = std::move(h);
                       });
        };
        auto bindFlag = [game, slot](SaveKey& k, bool Hero::*member) {
            if (game)
                k.bind([game, slot, member] { return SaveValue(game->Heroes[slot].*member); },
                       [game, slot, member](const SaveValue& v) {
                           Hero h = game->Heroes[slot];
                           h.*member = v.asFlag();
                           game->Heroes[slot] = std::move(h);
                       });
        };
        const std::string heroRange = "needs a whole number from 0 to ";
        const std::int64_t tapHeroStart = slot == 0 ? 1 : 0;  // the tap hero starts at level 1
        // A first start and a reset differ for slot 0: firstStart gives level 1, reset gives level
        // 0. For the other slots both give 0.
        bindInt(field("lvlNow", SaveKind::Int, "lvlNow")
                    .firstStart(tapHeroStart)
                    .range(0, kMaxPlausibleHeroLevel)
                    .reset(std::int64_t{0})  // the tap hero too
                    .settable(index, "lvlNow", 0, kMaxPlausibleHeroLevel,
                              heroRange + std::to_string(kMaxPlausibleHeroLevel))
                    .reachable(0, GameInfo::TopHeroLevel()),
                &Hero::lvlNow);
        bindInt(
            field("rarity", SaveKind::Int, "rarity")
                .reset(std::int64_t{0})
                .settable(index, "rarity", 0, kRosterInt32Max, heroRange + std::to_string(kRosterInt32Max)),
            &Hero::rarity);
        bindFlag(field("isDead", SaveKind::Flag, "isDead").settable(index, "isDead"), &Hero::isDead);
        bindInt(field("deadCallDown", SaveKind::Int, "deadCallDown")
                    .settable(index, "deadCallDown", 0, kRosterInt32Max,
                              heroRange + std::to_string(kRosterInt32Max)),
                &Hero::deadCallDown);
        bindFlag(field("isBoughtDonate", SaveKind::Flag, "isBoughtDonate")
                     .reset(false)
                     .settable(index, "isBoughtDonate"),
                 &Hero::isBoughtDonate);
        // Only the shard heroes store whether they were crafted and their shards.
        const bool sharded = authored.isSharded;
        // The condition holds its own copy of the flag, so it does not depend on the content
        // outliving this call.
        bindFlag(field("isBought", SaveKind::Flag, "isBought")
                     .reset(false)
                     .storedWhen([sharded] { return sharded; })
                     .settable(index, "isBought"),
                 &Hero::isBought);
        bindInt(field("shards", SaveKind::Int, "priceShardsHave")
                    .reset(std::int64_t{0})
                    .storedWhen([sharded] { return sharded; })
                    .settable(index, "priceShardsHave", 0, kRosterInt32Max,
                              heroRange + std::to_string(kRosterInt32Max)),
                &Hero::priceShardsHave);
    }
    heroes.setPart = SaveSection::SetPart{"heroes", "slot", "each hero needs a slot of the roster", "field"};
    // Both hooks below dereference the game, so a declaration without one ends here with its keys
    // unbound.
    if (!game) return;
    // The death countdowns run on while the game is closed.
    heroes.afterLoad = [game](const LoadContext& context) {
        for (auto& slot : game->Heroes) {
            Hero h = slot;
            // Subtracted in 64 bits so that a long absence cannot overflow. With 100 seconds left,
            // 40 seconds away leave 60; with 30 left, 45 away give -15 and the hero is alive again
            // with the countdown at 0.
            const std::int64_t left = static_cast<std::int64_t>(h.deadCallDown) - context.secondsAway;
            if (left < 0) {
                h.isDead = false;
                h.deadCallDown = 0;
            } else {
                // A negative time away would lengthen the countdown, possibly past the 32-bit
                // limit, hence the clamp.
                h.deadCallDown = clampToInt32(left);
            }
            slot = std::move(h);
        }
        game->MaxLvlUpdate();
    };
    // A set can change a level or a rarity directly, so the values that follow from them are
    // refreshed here.
    heroes.afterSet = [game] {
        game->MaxLvlUpdate();
        game->RarityPale();
    };
}

void describeRoster(const GameInfo& game, nlohmann::json& state) {
    nlohmann::json heroes = nlohmann::json::array();
    for (std::size_t i = 0; i < game.Heroes.size(); ++i) {
        const Hero& h = game.Heroes[i];
        heroes.push_back(
            {{"slot", i}, {"id", h.id}, {"lvlMax", h.lvlMax}, {"upgradeDamage", h.upgradeDamage.toString()}});
    }
    // The assignment replaces whatever the state already held under this key, so anything to be
    // kept there has to be added afterwards.
    state["heroes"] = heroes;
}

}  // namespace tenfold
