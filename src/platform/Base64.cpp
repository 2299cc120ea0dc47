/*
 * Turns bytes into padded base64 text and back. Encoding packs up to three bytes into a 24-bit
 * number and cuts it into four 6-bit alphabet positions; decoding reverses this and rejects
 * malformed text instead of skipping bad characters.
 */
#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace tenfold {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters per started group of three: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned keeps a byte above 127 from spreading its sign bits over the chunk.
        // The single byte "M" (77) gives positions 19 and 16, so "TQ==".
        std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
        const std::size_t left = bytes.size() - i;
        if (left > 1) chunk |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty string, which differs from nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only as the last two characters of the last group; elsewhere '=' is
            // not in the alphabet and the text is refused.
            if (c == '=' && last && k >= 2) {
                ++padding;
                v[k] = 0;
                continue;
            }
            if (padding > 0) return std::nullopt;  // nothing after the padding
            v[k] = valueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t chunk = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((chunk >> 16) & 0xFF);
        // Each '=' drops one byte: "TQ==" yields one, no padding yields three.
        if (padding < 2) out += static_cast<char>((chunk >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(chunk & 0xFF);
    }
    return out;
}

}  // namespace tenfold
