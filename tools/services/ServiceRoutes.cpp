#include "ServiceRoutes.h"

#include <httplib.h>

#include <string>

#include "platform/DateTime.h"

namespace tenfold::services {
namespace {

void answer(httplib::Response& res, const std::string& text) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

void installRoutes(httplib::Server& server, const DeviceClock& clock, std::int32_t versionNumber) {
    const auto time = [&clock](const httplib::Request&, httplib::Response& res) {
        answer(res, clock.now().toServiceText());
    };
    server.Get("/time.php", time);
    server.Get("/time/time.php", time);
    server.Get("/version.php", [versionNumber](const httplib::Request&, httplib::Response& res) {
        answer(res, std::to_string(versionNumber));
    });
}

}  // namespace tenfold::services
