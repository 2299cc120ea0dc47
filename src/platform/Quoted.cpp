/*
 * Makes arbitrary bytes printable, either as a quoted and shortened echo or as valid UTF-8 of full
 * length. Both functions walk the text with sequenceLength(), which decides whether the bytes at a
 * position form one character. Where they do not, one byte is dealt with and the walk resumes at
 * the next, so it moves forward on any input.
 */
#include "platform/Quoted.h"

#include <cstdio>

namespace tenfold {
namespace {

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned min = 0;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 would exceed
    // U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000;
    else
        return 0;
    if (i + n > text.size()) return 0;
    // Keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F, so code
    // goes 0x2, 0x82, 0x20AC.
    unsigned code = c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past the last
    // code point.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string quoteInput(std::string_view text, std::size_t maxCharacters) {
    std::string out = "'";
    std::size_t shown = 0;
    std::size_t i = 0;
    // The limit counts characters of the input, so an escape such as \x1B uses up one, not four.
    for (; i < text.size() && shown < maxCharacters; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = sequenceLength(text, i);
        if (n > 1) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\'':
                out += "\\'";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (n == 1 && c >= 0x20 && c != 0x7F) {
                    out.push_back(static_cast<char>(c));
                } else {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02X", c);
                    out += escape;
                }
        }
    }
    out += "'";
    if (i < text.size()) {
        // The dots go inside the closing quote: "abcdef" cut at 3 gives 'abc...' (6 bytes).
        out.insert(out.size() - 1, "...");
        out += " (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            // One replacement per byte: a text ending in the cut sequence E2 82 gets two.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace tenfold
