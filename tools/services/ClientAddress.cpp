#include "ClientAddress.h"

#include "HttpServer.h"

namespace tenfold::services {

std::string clientAddress(const HttpRequest& request) {
    return request.peer;
}

}  // namespace tenfold::services
