/*
 * Declares two whole-number save keys in one section and, given a live GameInfo, ties each to its
 * field with a getter and a setter.
 */
#include "skills/ElevationSave.h"

#include <limits>

namespace tenfold {
namespace {

constexpr std::int64_t kElevationInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

void declareElevations(SaveCatalog& catalog, GameInfo* game) {
    SaveSection& elevations = catalog.section("elevations", "Elevations", "artifacts");
    // This reference is used again after the second key is added, so it has to stay valid across
    // that call.
    SaveKey& count = elevations.key("Elevations", SaveKind::Int)
                         .reset(std::int64_t{0})
                         .state("/elevations")
                         .settable(-1, "elevations", 0, kElevationInt32Max, "needs a whole number from 0");
    SaveKey& hints =
        elevations.key("ElevationsInfo", SaveKind::Int)
            .reset(std::int64_t{0})
            .state("/elevationsInfo")
            .settable(-1, "elevationsInfo", 0, kElevationInt32Max, "needs a whole number from 0");
    elevations.setPart = SaveSection::SetPart{"elevation", "", "", "field"};
    if (!game) return;
    // The bindings keep the raw pointer, so the GameInfo must live as long as they may be called.
    count.bind([game] { return SaveValue(game->elevations); },
               [game](const SaveValue& v) { game->elevations = v.asInt32(); });
    hints.bind([game] { return SaveValue(game->elevationsInfo); },
               [game](const SaveValue& v) { game->elevationsInfo = v.asInt32(); });
}

}  // namespace tenfold
