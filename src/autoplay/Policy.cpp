/*
 * Turns a policy name into its preset numbers; an unknown name gives an empty optional.
 */
#include "autoplay/Policy.h"

namespace tenfold::autoplay {

std::optional<Policy> Policy::named(std::string_view name) {
    if (name == "active") return Policy{"active", 1, 5, 5, true, true};
    if (name == "idle") return Policy{"idle", 12, 10, 5, false, true};
    return std::nullopt;
}

}  // namespace tenfold::autoplay
