// The paths the game asks and their plain-text answers.
#pragma once

#include <cstdint>

namespace httplib {
class Server;
}

namespace tenfold {
class DeviceClock;
}

namespace tenfold::services {

// The clock must outlive the server; handlers run on the server's worker threads and only read.
void installRoutes(httplib::Server& server, const DeviceClock& clock, std::int32_t versionNumber);

}  // namespace tenfold::services
