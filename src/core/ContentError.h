// A broken content file: start-up stops with a message naming the file, the entry and the field.
#pragma once

#include <stdexcept>
#include <string>

namespace tenfold {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
    ContentError(const std::string& file, const std::string& entry, const std::string& field,
                 const std::string& problem)
        : std::runtime_error(file + ": entry '" + entry + "': field '" + field + "': " + problem) {}
};

}  // namespace tenfold
