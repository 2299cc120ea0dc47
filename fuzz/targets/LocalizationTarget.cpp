#include <string>

#include "FuzzTargets.h"
#include "core/ContentError.h"
#include "localization/LocalizationTable.h"

namespace tenfold::fuzz {

int localization(const std::uint8_t* data, std::size_t size) {
    LocalizationTable table;
    try {
        table.addResource(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
        table.addResource(std::string_view(reinterpret_cast<const char*>(data), size), "again.xml");
    } catch (const ContentError&) {
        // A broken resource stops the start by name: what the reader must do.
    }
    return 0;
}

}  // namespace tenfold::fuzz
