// SHA-256 on nettle for the web build, where OpenSSL's libcrypto would cost a megabyte.
#include <nettle/sha2.h>

#include <cstdint>

#include "platform/Sha256.h"

namespace tenfold {

std::string sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * sizeof digest);
    for (std::uint8_t b : digest) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

}  // namespace tenfold
