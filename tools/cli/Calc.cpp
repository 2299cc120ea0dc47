// `calc`: the game's formulas on their own, for tests and balancing. Every formula prints JSON.
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "combat/Attack.h"
#include "combat/Drop.h"
#include "core/BigNumText.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "platform/Quoted.h"
#include "rewards/Bonuses.h"
#include "rewards/VipSystem.h"

namespace tenfold::cli {

// Each command checks its arguments, returns through fail() on a bad one and otherwise prints one
// JSON object. The first two work from their argument alone. The silver drop depends on live game
// objects, so it opens a session, writes the wanted levels and flags into them, runs a frame and
// then asks for the amount.
int calcNotation(const Options&, const Arguments& args) {
    const std::string& value = args.positional[0];
    if (!BigNum::parse(value)) return fail(quoteInput(value) + " is not a decimal whole number");
    printJson(nlohmann::json{{"text", BigNumToString(std::string_view(value))}}.dump());
    return 0;
}

int calcEnemyHp(const Options&, const Arguments& args) {
    long long level = 0;
    if (!parseInt(args.positional[0], 1, 1000000, level))
        return fail("the level needs a whole number from 1 to 1000000");
    BigNum normal = Attack::EnemyBase(static_cast<std::int32_t>(level));
    // Copied before the multiplications, which work in place: a base of 7 gives 70 for a normal
    // enemy and 700 for a boss.
    BigNum boss = normal;
    normal *= 10;
    boss *= 100;
    // Big numbers go out as strings, so a JSON reader cannot round them to a double.
    nlohmann::ordered_json out{{"normal", normal.toString()}, {"boss", boss.toString()}};
    printJson(out.dump());
    return 0;
}

int calcDropSilver(const Options& opts, const Arguments& args) {
    const auto& v = args.values;
    auto hp = BigNum::parse(v.at("enemy-hp"));
    if (!hp || *hp < 0) return fail("--enemy-hp needs a decimal whole number from 0");
    // An option that was not given counts as level 0 and succeeds; one that was given must parse
    // within its range.
    auto level = [&](const char* name, long long hi, long long& out) {
        out = 0;
        return !v.count(name) || parseInt(v.at(name), 0, hi, out);
    };
    long long slot11, a6, a12, ach1, ach2, vip;
    if (!level("slot11-level", 15000, slot11) || !level("artifact6", 1000000, a6) ||
        !level("artifact12", 1000000, a12) || !level("achievement1", 100, ach1) ||
        !level("achievement2", 100, ach2) || !level("vip", 100, vip))
        return fail("levels need whole numbers from 0");
    // The authored content, but a store in memory: nothing of a profile may change the formula.
    Options neutral;
    // Only the content folder is carried over; the profile and the other options stay at their
    // defaults.
    neutral.content = opts.content;
    std::string error;
    int failCode = 2;
    auto session = openSession(neutral, error, failCode);
    if (!session) return fail(error, failCode);
    Runtime& rt = session->runtime();
    GameInfo* game = rt.instance<GameInfo>();
    ProgressInfo* progress = rt.instance<ProgressInfo>();
    Drop* drop = rt.instance<Drop>();
    if (!game || !progress || !drop) return fail("the game did not start");
    game->Heroes[11].lvlNow = static_cast<std::int32_t>(slot11);
    game->Artifacts[6].lvlNow = static_cast<std::uint64_t>(a6);
    game->Artifacts[12].lvlNow = static_cast<std::uint64_t>(a12);
    progress->Achievements[1].lvlNow = static_cast<std::uint64_t>(ach1);
    progress->Achievements[2].lvlNow = static_cast<std::uint64_t>(ach2);
    // Without a VIP system the level is dropped silently, unlike the three objects above, which
    // are required.
    if (VipSystem* vs = rt.instance<VipSystem>()) vs->vipLvl = static_cast<std::int32_t>(vip);
    Drop::flags(rt).isGnomeStinginess = args.has("gnome");
    rt.frame(1.0 / 60);  // the boosts register when they start
    // Set after the frame for that reason; it must also come before DropSilver, which reads the
    // state as it stands.
    if (Bonuses* b = rt.instance<Bonuses>()) b->moneyBonus = args.has("money-bonus");
    const BigNum silver = drop->DropSilver(false, *hp, 1);
    printJson(nlohmann::json{{"silver", silver.toString()}}.dump());
    return 0;
}

}  // namespace tenfold::cli
