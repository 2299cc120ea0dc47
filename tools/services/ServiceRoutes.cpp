#include "ServiceRoutes.h"

#include <string>

#include "HttpServer.h"
#include "platform/DateTime.h"

namespace tenfold::services {

void installRoutes(HttpServer& server, const DeviceClock& clock, std::int32_t versionNumber) {
    const auto time = [&clock] { return clock.now().toServiceText(); };
    server.route("/time.php", time);
    server.route("/time/time.php", time);
    server.route("/version.php", [versionNumber] { return std::to_string(versionNumber); });
}

}  // namespace tenfold::services
