// The paths the game asks and their plain-text answers.
#pragma once

#include <cstdint>

namespace tenfold {
class DeviceClock;
}

namespace tenfold::services {

class HttpServer;

// The clock must outlive the server.
void installRoutes(HttpServer& server, const DeviceClock& clock, std::int32_t versionNumber);

}  // namespace tenfold::services
