// `calc`: the game's formulas on their own, for tests and balancing.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Options.h"
#include "cli/Session.h"
#include "combat/Attack.h"
#include "combat/Drop.h"
#include "core/BigNumText.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "rewards/Bonuses.h"
#include "rewards/VipSystem.h"

namespace tenfold::cli {

int runCalcOffline(const Options& opts, const Options::Parsed& parsed);
int runCalcTimeSkip(const Options& opts, const Options::Parsed& parsed);

namespace {

int calcNotation(const Options& opts, const Options::Parsed& p) {
    if (p.positional.size() != 2) return fail("calc notation needs one decimal value");
    const std::string& value = p.positional[1];
    if (!BigNum::parse(value)) return fail("'" + value + "' is not a decimal whole number");
    const std::string text = BigNumToString(std::string_view(value));
    if (opts.json)
        printJson(nlohmann::json{{"text", text}}.dump());
    else
        std::printf("%s\n", text.c_str());
    return 0;
}

int calcEnemyHp(const Options& opts, const Options::Parsed& p) {
    long long level = 0;
    if (p.positional.size() != 2 || !parseInt(p.positional[1], 1, 1000000, level))
        return fail("calc enemy-hp needs a level from 1");
    BigNum normal = Attack::EnemyBase(static_cast<std::int32_t>(level));
    BigNum boss = normal;
    normal *= 10;
    boss *= 100;
    nlohmann::json out{{"normal", normal.toString()}, {"boss", boss.toString()}};
    (void)opts;
    printJson(out.dump());
    return 0;
}

int calcDropSilver(const Options& opts, const Options::Parsed& p) {
    if (!p.values.count("enemy-hp")) return fail("calc drop-silver needs --enemy-hp N");
    auto hp = BigNum::parse(p.values.at("enemy-hp"));
    if (!hp || *hp < 0) return fail("--enemy-hp needs a decimal whole number from 0");
    auto level = [&](const char* name, long long hi, long long& out) {
        out = 0;
        return !p.values.count(name) || parseInt(p.values.at(name), 0, hi, out);
    };
    long long slot11, a6, a12, ach1, ach2, vip;
    if (!level("slot11-level", 15000, slot11) || !level("artifact6", 1000000, a6) ||
        !level("artifact12", 1000000, a12) || !level("achievement1", 100, ach1) ||
        !level("achievement2", 100, ach2) || !level("vip", 100, vip))
        return fail("levels need whole numbers from 0");
    std::string error;
    auto session = openSession(Options{}, error);
    if (!session) return fail(error);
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
    if (VipSystem* v = rt.instance<VipSystem>()) v->vipLvl = static_cast<std::int32_t>(vip);
    Drop::flags(rt).isGnomeStinginess = p.has("gnome");
    rt.frame(1.0 / 60);  // the boosts register when they start
    if (Bonuses* b = rt.instance<Bonuses>()) b->moneyBonus = p.has("money-bonus");
    const BigNum silver = drop->DropSilver(false, *hp, 1);
    (void)opts;
    printJson(nlohmann::json{{"silver", silver.toString()}}.dump());
    return 0;
}

}  // namespace

int runCalc(const Options& opts) {
    std::string error;
    auto parsed = opts.parseRest({"enemy-hp", "slot11-level", "artifact6", "artifact12", "achievement1",
                                  "achievement2", "vip", "level", "mob", "dps", "seconds"},
                                 {"gnome", "money-bonus"}, error);
    if (!parsed) return fail(error);
    if (parsed->positional.empty())
        return fail("calc needs a formula: notation, enemy-hp, drop-silver, offline, time-skip");
    const std::string& what = parsed->positional[0];
    if (what == "notation") return calcNotation(opts, *parsed);
    if (what == "enemy-hp") return calcEnemyHp(opts, *parsed);
    if (what == "drop-silver") return calcDropSilver(opts, *parsed);
    if (what == "offline") return runCalcOffline(opts, *parsed);
    if (what == "time-skip") return runCalcTimeSkip(opts, *parsed);
    return fail("unknown formula '" + what + "'");
}

}  // namespace tenfold::cli
