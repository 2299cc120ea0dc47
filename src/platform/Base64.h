// Base64 (the standard alphabet, padded) for binary data carried in JSON texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tenfold {

std::string base64Encode(std::string_view bytes);
// Empty when the text is not well-formed base64.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tenfold
