// SHA-256 digests (OpenSSL), written as text.
#pragma once

#include <string>
#include <string_view>

namespace tenfold {

// The digest of the given bytes as 64 upper-case hexadecimal digits, two per byte, in digest order.
std::string sha256Hex(std::string_view bytes);

}  // namespace tenfold
