// What artifacts cost: the price factors of each artifact's levels and the prices of the draws,
// authored in content/artifact-prices.json, and the price of one press of a row at a step.
//
//   { "levels": [{"artifact": 0, "exponent": 1.4, "multiplier": 2.0}, ...],
//     "draws": [2, 4, 16, ...],       // the first price of the 1st .. 12th draw
//     "redraws": [2, 4, 8, ..., 0] }  // the price of another offer during that draw; 0: none
//
// An artifact the table leaves out has exponent 1 and multiplier 1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Artifact.h"
#include "core/BigNum.h"

namespace tenfold {

struct ArtifactPrices {
    static constexpr std::size_t kDraws = 12;  // accepted draws in the life of a save

    struct Factor {
        double exponent = 1.0;
        double multiplier = 1.0;
    };
    std::vector<Factor> factors;  // by artifact index
    std::array<std::int64_t, kDraws> draws{};
    std::array<std::int64_t, kDraws> redraws{};

    Factor factor(std::size_t artifact) const {
        return artifact < factors.size() ? factors[artifact] : Factor{};
    }
    // The price of the draw after `count` accepted ones, and of another offer during it; nothing
    // when the count is outside the table (all draws made, or damaged data).
    std::optional<std::int64_t> drawPrice(std::int64_t count) const;
    std::optional<std::int64_t> redrawPrice(std::int64_t count) const;

    // Throws ContentError naming the file, the entry and the field.
    static ArtifactPrices read(const std::string& dir);
};

// The step selector's states: x1, x10, x25, x100.
inline constexpr std::array<std::uint64_t, 4> kArtifactSteps = {1, 10, 25, 100};

// The levels one press buys at step `lvlStat`: the step, or the levels left below the cap when
// fewer; never below 0, whatever the level (one above its cap has none left).
std::uint64_t ArtifactStepLevels(int lvlStat, std::uint64_t lvlNow, std::uint64_t lvlMax);

// The price of a press from level `lvl` (the level now + 1) of the artifact at `artifactId` at
// step `lvlStat`: multiplier x level^exponent summed over the levels the press buys, in double
// precision, the fraction dropped once at the end. Artifact 5 costs 1 a level. A purchase
// artifact's press grants one level at every step, so its price is the one level's: the level
// times its base price.
BigNum CalculateArtifactPrice(const ArtifactPrices& prices, const Artifact& record, std::size_t artifactId,
                              std::uint64_t lvl, int lvlStat);

}  // namespace tenfold
