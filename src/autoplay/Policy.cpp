#include "autoplay/Policy.h"

namespace tenfold::autoplay {

std::optional<Policy> Policy::named(std::string_view name) {
    if (name == "active") return Policy{"active", 1, 5, 5, true, 60};
    if (name == "idle") return Policy{"idle", 12, 10, 5, false, 60};
    return std::nullopt;
}

}  // namespace tenfold::autoplay
