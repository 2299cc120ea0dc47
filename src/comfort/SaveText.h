// The whole save as one line of text a player can carry to another machine, and reading such a
// line back. The line is
//
//   TENFOLD-SAVE:<format>:<build version>:<entries as base64 of a JSON object>:<SHA-256 of the rest>
//
// The entries are the save catalogue's keys as their values (guarded amounts decoded, so the
// text does not depend on the machine's guard), every key the store holds except the player's
// own preferences (language, sound, number format, scale), the account of the game services and
// the moment of the last save. Reading checks the checksum, the versions and every entry against
// its key's kind and range before anything is changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BigNum.h"
#include "core/GuardSettings.h"
#include "core/SaveCatalog.h"
#include "platform/PrefStore.h"

namespace tenfold {

inline constexpr std::string_view kSaveTextPrefix = "TENFOLD-SAVE";
inline constexpr int kSaveTextFormat = 1;

// What the import panel shows before it asks.
struct SavePreview {
    std::int64_t lvl = 1;
    std::int64_t lvlMax = 1;
    std::vector<std::pair<std::string, BigNum>> purse;  // by currency key, in the catalogue's order
    std::int64_t heroesHired = 0;                       // heroes beside the tap hero with a level
};

struct SaveTextRefusal {
    enum class Reason { Damaged, UnknownVersion, NewerBuild };
    Reason reason = Reason::Damaged;
    std::string detail;  // in plain English, for the driver and the log
};

struct DecodedSave {
    std::vector<std::pair<const SaveKey*, SaveValue>> entries;
    SavePreview preview;
};

struct SaveTextRead {
    std::optional<DecodedSave> save;
    SaveTextRefusal refusal;  // when there is no save
};

// Whether the section belongs to the carried save (the others are the player's or the device's).
bool carriedInSaveText(const SaveSection& section);

std::string writeSaveText(const PrefStore& store, const SaveCatalog& catalog, const GuardSettings& guard,
                          std::string_view buildVersion);

SaveTextRead readSaveText(std::string_view text, const SaveCatalog& catalog, std::string_view buildVersion);

// Replaces the game in the store by the decoded one: every entry goes, but the keys of the
// sections a save text does not carry, and the decoded entries are written. Nothing is committed.
void replaceSave(PrefStore& store, const SaveCatalog& catalog, const GuardSettings& guard,
                 const DecodedSave& save);

// "1.4.2" against "1.10.0": negative, zero or positive; nullopt when either is no version.
std::optional<int> compareVersions(std::string_view a, std::string_view b);

}  // namespace tenfold
