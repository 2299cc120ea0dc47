#include "persistence/ServiceSettings.h"

#include <array>
#include <cctype>

#include "core/ContentReader.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr std::array<const char*, 3> kEntries = {"timeService", "gameTimeService", "versionService"};

bool isHostName(const std::string& h) {
    if (h.empty() || h.size() > 253) return false;
    if (h.front() == '[') {  // an IPv6 address in brackets
        if (h.size() < 3 || h.back() != ']') return false;
        for (std::size_t i = 1; i + 1 < h.size(); ++i) {
            const char c = h[i];
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        return true;
    }
    for (char c : h)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return true;
}

ServiceEndpoint readEndpoint(const ContentEntry& e) {
    e.onlyKeys({"scheme", "host", "port"});
    ServiceEndpoint ep;
    if (!e.has("scheme")) e.fail("scheme", "expected one of \"http\", \"https\"");
    ep.scheme = e.choiceOr<std::string>("scheme", "", {{"http", "http"}, {"https", "https"}});
    ep.host = e.text("host");
    if (!isHostName(ep.host)) e.fail("host", "not a host name or address: \"" + ep.host + "\"");
    ep.port = static_cast<int>(e.integerOr("port", 0, 1, 65535));
    return ep;
}

ServiceSettings readSettings(const ContentFile& file) {
    const ContentEntry root = file.root();
    root.onlyKeys({kEntries[0], kEntries[1], kEntries[2]});
    ServiceSettings s;
    ServiceEndpoint* targets[] = {&s.timeService, &s.gameTimeService, &s.versionService};
    for (std::size_t i = 0; i < kEntries.size(); ++i) *targets[i] = readEndpoint(root.entry(kEntries[i]));
    return s;
}

struct ActiveServiceSettings {
    ServiceSettings settings;
};

}  // namespace

std::string ServiceEndpoint::baseUrl() const {
    std::string url = scheme + "://" + host;
    if (port > 0) url += ":" + std::to_string(port);
    return url;
}

std::string ServiceEndpoint::url(std::string_view path) const {
    return baseUrl() + std::string(path);
}

ServiceSettings ServiceSettings::allOn(const std::string& host, int port) {
    ServiceEndpoint ep{"http", host, port};
    return ServiceSettings{ep, ep, ep};
}

ServiceSettings parseServiceSettings(std::string_view jsonText, const std::string& fileName) {
    return readSettings(ContentFile::parse(jsonText, fileName));
}

ServiceSettings readServiceSettings(const std::string& path) {
    return readSettings(ContentFile::read(path));
}

const ServiceSettings& serviceSettings(Runtime& rt) {
    return rt.statics<ActiveServiceSettings>().settings;
}

void useServiceSettings(Runtime& rt, ServiceSettings settings) {
    rt.statics<ActiveServiceSettings>().settings = std::move(settings);
}

}  // namespace tenfold
