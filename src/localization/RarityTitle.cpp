#include "localization/RarityTitle.h"

#include "localization/LocalizationManager.h"
#include "localization/TextKey.h"

namespace tenfold {
namespace {

// Common, Recruit, Soldier, Guardian, Warrior, then Knight, Berserk, General, Hero, Overlord, Lord.
constexpr TextKey kTitles[] = {{"Title_ID_40"}, {"Title_ID_41"}, {"Title_ID_42"}, {"Title_ID_43"},
                               {"Title_ID_44"}, {"Title_ID_45"}, {"Title_ID_46"}, {"Title_ID_47"},
                               {"Title_ID_48"}, {"Title_ID_49"}, {"Title_ID_50"}};

}  // namespace

std::string RarityTitle(Runtime& rt, int rarity) {
    if (rarity <= 0) return LocalizationManager::GetTranslate(rt, kTitles[0]);
    if (rarity <= 4) return LocalizationManager::GetTranslate(rt, kTitles[rarity]);
    if (rarity > 64) rarity = 64;  // "Lord 10" from there on
    const int title = (rarity - 5) / 10;
    const int step = (rarity - 5) % 10 + 1;
    // The titles that take a step carry the space before it in their translations ("Knight ").
    std::string text = LocalizationManager::GetTranslate(rt, kTitles[5 + title]);
    if (step > 1) return text + std::to_string(step);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace tenfold
