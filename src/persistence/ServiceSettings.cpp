#include "persistence/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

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

// Reads one entry; returns the error text ("" when fine).
std::string readEndpoint(const nlohmann::json& e, const std::string& where, ServiceEndpoint& out) {
    if (!e.is_object()) return where + ": must be an object with scheme, host and port";
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& key = it.key();
        if (key != "scheme" && key != "host" && key != "port") return where + "." + key + ": unknown field";
    }
    ServiceEndpoint ep;
    auto scheme = e.find("scheme");
    if (scheme == e.end() || !scheme->is_string())
        return where + ".scheme: missing, must be \"http\" or \"https\"";
    ep.scheme = scheme->get<std::string>();
    if (ep.scheme != "http" && ep.scheme != "https") return where + ".scheme: must be \"http\" or \"https\"";
    auto host = e.find("host");
    if (host == e.end() || !host->is_string())
        return where + ".host: missing, must be a host name or address";
    ep.host = host->get<std::string>();
    if (!isHostName(ep.host)) return where + ".host: not a host name or address: \"" + ep.host + "\"";
    ep.port = 0;
    if (auto port = e.find("port"); port != e.end()) {
        if (!port->is_number_integer()) return where + ".port: must be a whole number from 1 to 65535";
        const auto p = port->get<long long>();
        if (p < 1 || p > 65535) return where + ".port: must be a whole number from 1 to 65535";
        ep.port = static_cast<int>(p);
    }
    out = std::move(ep);
    return {};
}

struct ActiveServiceSettings {
    std::optional<ServiceSettings> settings;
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

ServiceSettingsLoad parseServiceSettings(std::string_view jsonText, const std::string& fileName) {
    const auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, fileName + ": not valid JSON"};
    if (!doc.is_object()) return {std::nullopt, fileName + ": must be an object of service entries"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const char* name : kEntries) known = known || it.key() == name;
        if (!known) return {std::nullopt, fileName + ": " + it.key() + ": unknown entry"};
    }
    ServiceSettings s;
    ServiceEndpoint* targets[] = {&s.timeService, &s.gameTimeService, &s.versionService};
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const std::string where = fileName + ": " + kEntries[i];
        auto e = doc.find(kEntries[i]);
        if (e == doc.end()) return {std::nullopt, where + ": missing entry"};
        if (std::string err = readEndpoint(*e, where, *targets[i]); !err.empty()) return {std::nullopt, err};
    }
    return {s, {}};
}

ServiceSettingsLoad loadServiceSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return parseServiceSettings(text.str(), path);
}

const ServiceSettings& serviceSettings(Runtime& rt) {
    auto& active = rt.statics<ActiveServiceSettings>();
    if (!active.settings) {
        ServiceSettings chosen;
        if (!rt.contentDir.empty()) {
            auto load = loadServiceSettings(rt.contentDir + "/services.json");
            if (load.settings)
                chosen = *load.settings;
            else
                rt.log().write("services: " + load.error + "; using the local services");
        }
        active.settings = chosen;
    }
    return *active.settings;
}

void useServiceSettings(Runtime& rt, ServiceSettings settings) {
    rt.statics<ActiveServiceSettings>().settings = std::move(settings);
}

}  // namespace tenfold
