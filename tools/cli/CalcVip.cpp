// `calc vip` and `calc exchange`: the VIP level of a month's converted ether, and one exchange of
// ether for gold as the exchange panel makes it.
#include <nlohmann/json.hpp>

#include "bonuses/EtherExchange.h"
#include "cli/Commands.h"
#include "cli/Session.h"
#include "rewards/VipSystem.h"

namespace tenfold::cli {
namespace {

// Writes out only on success, so a refused text leaves the caller's number as it was. Negative
// numbers are refused as well as texts that do not parse.
bool wholeFromZero(const std::string& text, BigNum& out) {
    const auto v = BigNum::parse(text);
    if (!v || *v < 0) return false;
    out = *v;
    return true;
}

}  // namespace

int calcVip(const Options&, const Arguments& args) {
    BigNum converted;
    if (!wholeFromZero(args.values.at("ether-converted"), converted))
        return fail("--ether-converted needs a decimal whole number from 0");
    // The level has to be worked out first, because the need printed beside it is looked up by
    // that level.
    const std::int32_t level = VipSystem::LevelFor(converted);
    printJson(
        nlohmann::ordered_json{{"level", level}, {"need", std::to_string(VipSystem::VipEtherNeed(level))}}
            .dump());
    return 0;
}

// Exchange works on the state in place, so the printed balances are those after the attempt.
int calcExchange(const Options&, const Arguments& args) {
    const auto& v = args.values;
    ExchangeState state;
    if (!wholeFromZero(v.at("ether"), state.ether))
        return fail("--ether needs a decimal whole number from 0");
    if (!wholeFromZero(v.at("gold"), state.gold)) return fail("--gold needs a decimal whole number from 0");
    if (!wholeFromZero(v.at("converted"), state.converted))
        return fail("--converted needs a decimal whole number from 0");
    long long vip = 0;
    if (!parseInt(v.at("vip"), 0, VipSystem::kTopLevel, vip))
        return fail("--vip needs a whole number from 0 to 10");
    state.vipLvl = static_cast<std::int32_t>(vip);
    // The amount is passed on as typed, without a check here. An amount that Exchange refuses is
    // therefore a normal result, with exchanged false and exit code 0, while a bad balance or VIP
    // level ends in fail before any exchange is tried.
    const bool exchanged = Exchange(state, v.at("amount")) == ExchangeRefusal::None;
    printJson(nlohmann::ordered_json{{"ether", state.ether.toString()},
                                     {"gold", state.gold.toString()},
                                     {"converted", state.converted.toString()},
                                     {"vip", state.vipLvl},
                                     {"exchanged", exchanged}}
                  .dump());
    return 0;
}

}  // namespace tenfold::cli
