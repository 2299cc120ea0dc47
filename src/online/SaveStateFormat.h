// The byte form of the cloud record, versioned so that a later form can still read this one:
//
//   TenfoldSaveState 1\n
//   <LastSaveTime in the stored date-time form>\n
//   <SaveCount in decimal>\n
//
// Reading accepts exactly that and nothing else: other bytes (another program's slot, a cut-off
// write) give no record, never a guess and never a crash. It builds only a SaveState, whatever the
// bytes say.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "online/SaveState.h"

namespace tenfold {

class SaveStateFormat {
public:
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 256;

    std::string write(const SaveState& state) const;
    std::optional<SaveState> read(std::string_view bytes) const;
};

}  // namespace tenfold
