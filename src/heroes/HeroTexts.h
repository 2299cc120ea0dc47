// The texts of the hero screens that the code composes.
#pragma once

#include <string>
#include <string_view>

#include "platform/Runtime.h"

namespace tenfold {

// The translation of a key in the selected language.
std::string heroText(Runtime& rt, std::string_view key);
// The translation of a key with "{0}" replaced by the value.
std::string heroText(Runtime& rt, std::string_view key, const std::string& value);
// "HH:MM:SS" of whole seconds, each field at least two digits.
std::string countdownText(std::int32_t seconds);

}  // namespace tenfold
