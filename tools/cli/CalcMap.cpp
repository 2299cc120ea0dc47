// calc map-doors and calc map-level: the floor map's doors of a block, and the level a typed text
// starts.
#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "navigation/Map.h"

namespace tenfold::cli {
namespace {

// Both map commands read the best level here. The upper bound is the largest 32-bit signed value,
// so their later narrowing casts lose nothing.
bool bestLevel(const Arguments& args, long long& out) {
    return parseInt(args.values.at("lvl-max"), 1, 2147483647LL, out);
}

}  // namespace

int calcMapDoors(const Options&, const Arguments& args) {
    long long block = 0, best = 0;
    // The bound keeps the last door number within 32 bits: block 214748363 ends at 2147483640,
    // while the next block would end at 2147483650, past 2147483647.
    if (!parseInt(args.values.at("block"), 0, 214748363LL, block))
        return fail("--block needs a whole number from 0 to 214748363");
    if (!bestLevel(args, best)) return fail("--lvl-max needs a whole number from 1 to 2147483647");
    // UpdateDoors takes no arguments, so the block and the best level must be set before it runs
    // and isOpen read after it.
    FloorPack pack;
    pack.blockId = static_cast<std::int32_t>(block);
    pack.lvlMax = static_cast<std::int32_t>(best);
    pack.UpdateDoors();
    nlohmann::ordered_json doors = nlohmann::ordered_json::array();
    // Door numbers start at 1: block 3 lists 31 to 40.
    for (int i = 0; i < FloorPack::kDoors; ++i)
        doors.push_back({{"number", block * 10 + i + 1}, {"open", pack.isOpen[static_cast<std::size_t>(i)]}});
    printJson(nlohmann::ordered_json{{"doors", doors}}.dump());
    return 0;
}

int calcMapLevel(const Options&, const Arguments& args) {
    long long best = 0;
    if (!bestLevel(args, best)) return fail("--lvl-max needs a whole number from 1 to 2147483647");
    const auto level = MapLevelOfText(args.values.at("text"), static_cast<std::int32_t>(best));
    // A default-constructed JSON value prints as null, which marks a refused text; the exit code
    // is still 0.
    printJson(
        nlohmann::ordered_json{{"level", level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json()}}
            .dump());
    return 0;
}

}  // namespace tenfold::cli
