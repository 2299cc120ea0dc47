// The HTTP client of the real network on this platform: libcurl on the desktop, the browser's fetch
// on the web.
#pragma once

#include <memory>

#include "platform/Http.h"

namespace tenfold {

std::unique_ptr<HttpClient> makeNetworkHttpClient();

}  // namespace tenfold
