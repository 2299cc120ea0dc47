/*
 * Registers GET handlers for the service time, under two paths, and for the version number; the
 * time is read from the clock at each request, while the number is a copy taken at registration.
 */
#include "ServiceRoutes.h"

#include <string>

#include "HttpServer.h"
#include "platform/DateTime.h"

namespace tenfold::services {

void installRoutes(HttpServer& server, const DeviceClock& clock, std::int32_t versionNumber) {
    const auto time = [&clock](const HttpRequest&) {
        return HttpResponse{200, "text/plain; charset=utf-8", clock.now().toServiceText()};
    };
    server.get("/time.php", time);
    server.get("/time/time.php", time);
    server.get("/version.php", [versionNumber](const HttpRequest&) {
        return HttpResponse{200, "text/plain; charset=utf-8", std::to_string(versionNumber)};
    });
}

}  // namespace tenfold::services
