// Compares this build's version number with the one the version service publishes and shows the
// update window when a newer build exists. Runs once when started; errors are only logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace tenfold {

class GameUpdateChecker : public Component {
public:
    static constexpr const char* kVersionPath = "/version.php";

    SceneObject* updateWindow = nullptr;
    int version = 1;  // this build's version number (authored)

    void onStarted() override;
    Routine CheckUpdate();

    // The published number: the whole body as a decimal 32-bit integer. Accepted: ASCII spaces,
    // tabs, CR and LF around it (servers often end a body with a newline), one optional leading
    // '+' or '-', one or more digits, a value within the 32-bit range. Anything else is nullopt.
    static std::optional<std::int32_t> parseVersionNumber(std::string_view body);
};

}  // namespace tenfold
