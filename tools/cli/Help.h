// The help texts, written from the command table.
#pragma once

#include <string>

#include "cli/CommandTable.h"

namespace tenfold::cli {

std::string helpText();
std::string helpText(const Command& command);
std::string helpText(const Command& command, const Formula& formula);

}  // namespace tenfold::cli
