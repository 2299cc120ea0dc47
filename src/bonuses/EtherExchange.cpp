/*
 * Holds the rules of the ether exchange without touching the game's own state. Exchange parses the
 * typed text, works on the caller's ExchangeState and reports a refusal or success; writing the
 * result back is the caller's task. The TextBonus functions look up display texts by VIP level
 * through bonusText.
 */
#include "bonuses/EtherExchange.h"

#include <array>
#include <cctype>

#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

using Column = std::array<const char*, 10>;

std::string bonusText(const Column& column, std::int32_t vipLvl) {
    // Keeps the index within the ten columns: level 1 reads entry 0 and level 10 reads entry 9.
    if (vipLvl < 1 || vipLvl > VipSystem::kTopLevel) return "-";
    return column[static_cast<std::size_t>(vipLvl - 1)];
}

}  // namespace

std::optional<BigNum> ParseExchangeAmount(std::string_view text) {
    // The length is tested first, so an overlong text is never parsed.
    if (text.empty() || text.size() > kMaxExchangeDigits) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto amount = BigNum::parse(text);
    if (!amount || *amount <= 0) return std::nullopt;
    return amount;
}

BigNum EtherBack(std::int32_t vipLvl, const BigNum& amount) {
    // The division truncates before the multiplication: 199 ether at level 6 gives 1 * 3 = 3, not
    // 5. Below 100 ether the hundredth is 0, and only level 8, which divides by 10, can return
    // something.
    const BigNum hundredth = amount / 100;
    switch (vipLvl) {
        case 5:
            return hundredth;
        case 6:
            return hundredth * 3;
        case 7:
            return hundredth * 5;
        case 8:
            return amount / 10;
        case 9:
            return hundredth * 15;
        case 10:
            return hundredth * 20;  // the panel promises 20 %
        default:
            return BigNum();
    }
}

ExchangeRefusal Exchange(ExchangeState& state, std::string_view typed) {
    const auto amount = ParseExchangeAmount(typed);
    if (!amount) return ExchangeRefusal::Amount;
    // Tested before the ether back is added, so the return can't help to pay for its own exchange.
    if (state.ether < *amount) return ExchangeRefusal::TooLittleEther;
    state.ether -= *amount;
    state.gold += *amount;
    // Uses the level from before the exchange, so it must precede the new level below. At level 5,
    // exchanging 1000 of 1000 ether leaves 10 ether and adds 1000 gold.
    state.ether += EtherBack(state.vipLvl, *amount);
    state.converted += *amount;
    state.vipLvl = VipSystem::LevelFor(state.converted);
    return ExchangeRefusal::None;
}

std::string TextBonusDPS(std::int32_t l) {
    return bonusText({"200", "500", "1000", "5000", "10K", "50K", "100K", "500K", "1M", "10M"}, l);
}
std::string TextBonusSilver(std::int32_t l) {
    return bonusText({"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"}, l);
}
std::string TextBonusEntities(std::int32_t l) {
    return bonusText({"10", "50", "100", "200", "300", "400", "500", "750", "1000", "1500"}, l);
}
std::string TextBonusEvents(std::int32_t l) {
    return bonusText({"-", "-", "1", "3", "5", "7", "10", "15", "20", "25"}, l);
}
std::string TextBonusCashBack(std::int32_t l) {
    return bonusText({"-", "-", "-", "-", "1", "3", "5", "10", "15", "20"}, l);
}

}  // namespace tenfold
