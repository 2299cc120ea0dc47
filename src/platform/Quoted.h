// Input echoed in a message, made safe to print on one line: in quotes, control characters and
// bytes that are not UTF-8 written as escapes, and long input cut ("'abc...' (52428800 bytes)").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tenfold {

std::string quoteInput(std::string_view text, std::size_t maxCharacters = 60);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, for output that must be
// valid UTF-8 (JSON).
std::string validUtf8(std::string_view text);

}  // namespace tenfold
