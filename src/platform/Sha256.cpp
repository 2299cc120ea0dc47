#include "platform/Sha256.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <array>

namespace tenfold {
namespace {

// The digest's implementation, looked up once: EVP_sha256() alone makes OpenSSL look it up among
// its providers at every digest.
const EVP_MD* sha256() {
#if OPENSSL_VERSION_MAJOR >= 3
    static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched ? fetched : EVP_sha256();
#else
    return EVP_sha256();
#endif
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestLength, sha256(), nullptr);

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * digestLength);
    for (unsigned int i = 0; i < digestLength; ++i) {
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace tenfold
