// The draws of a save: how many were accepted ("ArtifactCount", at most twelve) and the artifact
// on offer while a paid draw waits for its confirmation ("ArtifactOffer", -1 for none). Both are
// stored, so a pending offer survives a restart. rt.statics<ArtifactDraws>().
#pragma once

#include <cstdint>

#include "artifacts/ArtifactPrices.h"

namespace tenfold {

inline constexpr const char* kArtifactCountKey = "ArtifactCount";
inline constexpr const char* kArtifactOfferKey = "ArtifactOffer";

struct ArtifactDraws {
    std::int32_t artifactCount = 0;
    std::int32_t offer = -1;  // the index in the artifact list of the artifact on offer
    ArtifactPrices prices;    // from the content
};

}  // namespace tenfold
