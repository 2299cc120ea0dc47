// The artifacts of artifacts.json in list order, their levels' save section and their part of the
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
std::vector<Artifact> readArtifacts(const std::string& dir);

// Each artifact's level; `game` null declares without binding.
void declareArtifactLevels(SaveCatalog& catalog, const GameContent& content, GameInfo* game);

void describeArtifactList(const GameInfo& game, nlohmann::json& state);

}  // namespace tenfold
