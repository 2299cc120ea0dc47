/*
 * Hashes the whole input in one OpenSSL call, then spells the binary digest as text through a
 * digit table, keeping no state between calls.
 */
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <array>

namespace tenfold {

std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestLength, EVP_sha256(), nullptr);

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * digestLength);
    for (unsigned int i = 0; i < digestLength; ++i) {
        // The high four bits come first: byte 0x3A gives '3', then 'A'.
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace tenfold
