#include "ClientAddress.h"

#include "HttpServer.h"

namespace tenfold::services {

std::string clientAddress(const HttpRequest& request) {
    if (!request.fromTrustedProxy) return request.peer;
    // The balancer appends the address it took the request from: the last entry is its own word,
    // anything before it is the client's.
    const std::string forwarded = request.header("x-forwarded-for");
    const auto comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    const auto first = last.find_first_not_of(' ');
    if (first == std::string::npos) return request.peer;
    last = last.substr(first, last.find_last_not_of(' ') - first + 1);
    return last.size() <= 64 ? last : request.peer;
}

}  // namespace tenfold::services
