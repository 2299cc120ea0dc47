// The roster: the heroes of roster.json in slot order, their save section and their part of the
// state JSON.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "core/SaveCatalog.h"

namespace tenfold {

// Throws ContentError naming the file, the entry and the field of the first fault.
std::vector<Hero> readRoster(const std::string& dir);

// Each hero's level, rarity, death, purchase and shards; `game` null declares without binding.
void declareRoster(SaveCatalog& catalog, const GameContent& content, GameInfo* game);

// The derived values of each hero the state JSON shows beside its stored ones.
void describeRoster(const GameInfo& game, nlohmann::json& state);

}  // namespace tenfold
