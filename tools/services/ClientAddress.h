// The address a request counts against in the per-address limits (accounts made per hour).
#pragma once

#include <string>

namespace tenfold::services {

struct HttpRequest;

// The connection's other end. Every per-address limit asks this one function, so a service behind a
// balancer reads the address the balancer forwards here (trusted only from the balancer itself).
std::string clientAddress(const HttpRequest& request);

}  // namespace tenfold::services
