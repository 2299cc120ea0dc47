// One exchange of ether for gold, one to one, on its own: the typed amount is checked, the ether
// back of the VIP level before the exchange is returned, and the converted total and the level
// move on. The exchange panel and the driver's `calc exchange` both do it through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigNum.h"

namespace tenfold {

// The longest amount a player may type: more digits than any purse holds is not an amount.
inline constexpr std::size_t kMaxExchangeDigits = 300;

// The typed amount: a plain decimal whole number above zero (digits only, at most 300 of them);
// anything else (empty, a sign, a fraction, letters, blanks) is refused.
std::optional<BigNum> ParseExchangeAmount(std::string_view text);

// The ether an exchange of `amount` returns at a VIP level: 1, 3, 5, 10, 15 and 20 per cent at
// levels 5 to 10, each share of a hundredth truncated as the rules count it; nothing below 5.
BigNum EtherBack(std::int32_t vipLvl, const BigNum& amount);

struct ExchangeState {
    BigNum ether;
    BigNum gold;
    BigNum converted;
    std::int32_t vipLvl = 0;
};

enum class ExchangeRefusal { None, Amount, TooLittleEther };

// Exchanges `typed` ether; on a refusal the state stays as it was.
ExchangeRefusal Exchange(ExchangeState& state, std::string_view typed);

// The panel's bonus texts for a VIP level ("-" at 0 and outside 1 to 10).
std::string TextBonusDPS(std::int32_t vipLvl);
std::string TextBonusSilver(std::int32_t vipLvl);
std::string TextBonusEntities(std::int32_t vipLvl);
std::string TextBonusEvents(std::int32_t vipLvl);
std::string TextBonusCashBack(std::int32_t vipLvl);

}  // namespace tenfold
