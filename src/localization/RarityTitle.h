// The rarity title of a hero as the player reads it, in the selected language. The hero record's
// `rank` keeps the English title for the state and the logs; screens show this one.
#pragma once

#include <string>

namespace tenfold {

class Runtime;

// Steps 0 to 4 have names of their own; from 5 on, six titles of ten steps each follow, the first
// step of a title without a number and the others numbered 2 to 10 ("Knight", "Knight 2", ...).
std::string RarityTitle(Runtime& rt, int rarity);

}  // namespace tenfold
