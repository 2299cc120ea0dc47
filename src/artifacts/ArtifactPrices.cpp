/*
 * Reads the authored price table and answers what a draw, another offer or a press on a row costs.
 * Reading checks the entries as it goes and stops at the first bad one, so the lookups afterwards
 * just guard their index. Draw prices come straight from two lists of twelve, while level prices
 * are worked out on demand from an artifact's two factors.
 */
#include "artifacts/ArtifactPrices.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/ContentReader.h"

namespace tenfold {
namespace {

constexpr std::size_t kArtifactPerLevelOne = 5;  // costs 1 entity a level

}  // namespace

// The test runs before the cast, since a negative count would become a huge index. Count 0 is the
// first draw, 11 the twelfth, and 12 yields nothing.
std::optional<std::int64_t> ArtifactPrices::drawPrice(std::int64_t count) const {
    if (count < 0 || count >= static_cast<std::int64_t>(kDraws)) return std::nullopt;
    return draws[static_cast<std::size_t>(count)];
}

std::optional<std::int64_t> ArtifactPrices::redrawPrice(std::int64_t count) const {
    if (count < 0 || count >= static_cast<std::int64_t>(kDraws)) return std::nullopt;
    return redraws[static_cast<std::size_t>(count)];
}

ArtifactPrices ArtifactPrices::read(const std::string& dir) {
    const ContentFile file = ContentFile::read(dir + "/artifact-prices.json");
    const ContentEntry root = file.root();
    root.onlyKeys({"levels", "draws", "redraws"});
    ArtifactPrices p;
    std::set<std::size_t> listed;
    for (const ContentEntry& e : root.entries("levels")) {
        e.onlyKeys({"artifact", "exponent", "multiplier"});
        const auto index = static_cast<std::size_t>(e.integer("artifact", 0, 1000));
        // The set is needed because a slot filled by a resize looks the same as a listed one.
        // Listing 0 and then 3 leaves 1 and 2 at the default factors.
        if (!listed.insert(index).second) e.fail("artifact", "listed twice");
        if (p.factors.size() <= index) p.factors.resize(index + 1);
        p.factors[index] = Factor{e.number("exponent", 0.1, 4.0), e.number("multiplier", 0.001, 1e6)};
    }
    auto prices = [&root](const char* key, std::array<std::int64_t, kDraws>& out) {
        const nlohmann::json& list = root.list(key);
        if (list.size() != kDraws) root.fail(key, "expected " + std::to_string(kDraws) + " prices");
        for (std::size_t i = 0; i < kDraws; ++i) {
            if (!list[i].is_number_integer() || list[i].get<std::int64_t>() < 0)
                root.fail(std::string(key) + "[" + std::to_string(i) + "]", "expected a whole number from 0");
            out[i] = list[i].get<std::int64_t>();
        }
    };
    prices("draws", p.draws);
    prices("redraws", p.redraws);
    return p;
}

std::uint64_t ArtifactStepLevels(int lvlStat, std::uint64_t lvlNow, std::uint64_t lvlMax) {
    const std::uint64_t step = kArtifactSteps[static_cast<std::size_t>(std::clamp(lvlStat, 0, 3))];
    // Compared before subtracting, because an unsigned difference would wrap round for a level
    // above its cap.
    const std::uint64_t left = lvlNow < lvlMax ? lvlMax - lvlNow : 0;
    return std::min(step, left);
}

BigNum CalculateArtifactPrice(const ArtifactPrices& prices, const Artifact& record, std::size_t artifactId,
                              std::uint64_t lvl, int lvlStat) {
    if (record.isPurchase) return BigNum(lvl) * BigNum(record.price);
    if (lvlStat <= 0) {
        if (artifactId == kArtifactPerLevelOne) return BigNum(1);
        const ArtifactPrices::Factor f = prices.factor(artifactId);
        return BigNum::fromDouble(f.multiplier * std::pow(static_cast<double>(lvl), f.exponent));
    }
    // With both factors 1, level 3, cap 6 and step x10, n is 3 and the sum from lvl 4 is 4 + 5 + 6
    // = 15. At the cap n is 0 and so is the price.
    const std::uint64_t n = ArtifactStepLevels(lvlStat, record.lvlNow, record.lvlMax);
    if (artifactId == kArtifactPerLevelOne) return BigNum(n);
    const ArtifactPrices::Factor f = prices.factor(artifactId);
    double sum = 0;
    for (std::uint64_t k = 0; k < n; ++k)
        sum += f.multiplier * std::pow(static_cast<double>(lvl + k), f.exponent);
    return BigNum::fromDouble(sum);
}

}  // namespace tenfold
