/*
 * Reads, checks and holds the endpoints of the web services. Settings arrive as JSON, from text or
 * a file, and both ways end in readSettings; a single URL goes through parseServiceUrl, which
 * reports an error text instead of failing through the content reader. Both routes share
 * isHostName, so they accept the same hosts. The active settings live in the runtime's statics,
 * where useServiceSettings replaces them and serviceSettings reads them.
 */
#include "persistence/ServiceSettings.h"

#include <array>
#include <cctype>
#include <charconv>

#include "core/ContentReader.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// The order must match the targets array in readSettings, which pairs entries and fields by index.
constexpr std::array<const char*, 3> kEntries = {"timeService", "gameTimeService", "versionService"};

// Checks length and characters, not the full grammar of an address. Since '/' and ':' are refused
// outside brackets, neither a path nor a port can pass as part of the host.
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
    // Checked first because choiceOr would otherwise let a missing scheme through as an empty
    // string.
    if (!e.has("scheme")) e.fail("scheme", "expected one of \"http\", \"https\"");
    ep.scheme = e.choiceOr<std::string>("scheme", "", {{"http", "http"}, {"https", "https"}});
    ep.host = e.text("host");
    if (!isHostName(ep.host)) e.fail("host", "not a host name or address: \"" + ep.host + "\"");
    // A missing port becomes 0, which baseUrl leaves out of the URL; 1 to 65535 is the range for a
    // written one.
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

// Nothing is put between the two parts, so the path must bring its own leading slash.
std::string ServiceEndpoint::url(std::string_view path) const {
    return baseUrl() + std::string(path);
}

ServiceSettings ServiceSettings::allOn(const std::string& host, int port) {
    ServiceEndpoint ep{"http", host, port};
    return ServiceSettings{ep, ep, ep};
}

std::optional<ServiceEndpoint> parseServiceUrl(std::string_view url, std::string& error) {
    ServiceEndpoint ep;
    const auto sep = url.find("://");
    ep.scheme = sep == std::string_view::npos ? std::string() : std::string(url.substr(0, sep));
    if (ep.scheme != "http" && ep.scheme != "https")
        return error = "expected http://HOST[:PORT] or https://HOST[:PORT]", std::nullopt;
    // The separator was found if this point is reached: without it the scheme is empty and has
    // been refused above.
    std::string_view rest = url.substr(sep + 3);
    ep.port = 0;
    // The last colon starts a port unless the text ends in ']'. So "[::1]" is all host, while
    // "[::1]:8080" splits into "[::1]" and 8080.
    if (const auto colon = rest.rfind(':'); colon != std::string_view::npos && rest.back() != ']') {
        const std::string_view digits = rest.substr(colon + 1);
        int port = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so the end pointer is compared
        // too: "80/x" parses as 80 but is refused. An empty or overflowing number is caught by the
        // error code.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || port < 1 || port > 65535)
            return error = "the port must be a whole number from 1 to 65535", std::nullopt;
        ep.port = port;
        rest = rest.substr(0, colon);
    }
    ep.host = std::string(rest);
    if (!isHostName(ep.host))
        return error = "not a host name or address, and no path may follow it", std::nullopt;
    return ep;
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
