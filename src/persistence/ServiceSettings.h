// The hosts of the web services the game asks: the time service of the network clock, the game's
// own time service read by the save at start, and the version service. Authored in
// content/services.json:
//
//   { "timeService":     { "scheme": "http",  "host": "127.0.0.1", "port": 8765 },
//     "gameTimeService": { "scheme": "https", "host": "time.example.org" },
//     "versionService":  { "scheme": "http",  "host": "127.0.0.1", "port": 8765 } }
//
// "scheme" is http or https, "host" a host name or address, "port" optional (the scheme's own port
// when left out). The paths ("/time.php", "/time/time.php", "/version.php") belong to the callers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tenfold {

class Runtime;

struct ServiceEndpoint {
    std::string scheme = "http";
    std::string host = "127.0.0.1";
    int port = 8765;  // 0 = the scheme's own port

    std::string baseUrl() const;                   // "http://127.0.0.1:8765"
    std::string url(std::string_view path) const;  // baseUrl() + path
};

struct ServiceSettings {
    ServiceEndpoint timeService;
    ServiceEndpoint gameTimeService;
    ServiceEndpoint versionService;

    // All three on one plain-HTTP host (the local tenfold-services, a test server).
    static ServiceSettings allOn(const std::string& host, int port);
};

// "http://127.0.0.1:8765" or "https://time.example.org": a scheme, a host, an optional port and
// nothing more; nullopt and the reason otherwise.
std::optional<ServiceEndpoint> parseServiceUrl(std::string_view url, std::string& error);

// Read and checked through the content reader: a fault throws ContentError naming the file, the
// entry and the field.
ServiceSettings parseServiceSettings(std::string_view jsonText, const std::string& fileName);
ServiceSettings readServiceSettings(const std::string& path);

// The settings of a running game: those installed with the content (a broken or missing file stops
// the start there), or the defaults (the local tenfold-services) in a runtime without content.
const ServiceSettings& serviceSettings(Runtime& rt);
// Installs them for this runtime (the content's, the driver's and the tests' own services).
void useServiceSettings(Runtime& rt, ServiceSettings settings);

}  // namespace tenfold
