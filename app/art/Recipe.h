// Typed reads of art recipe fields (JSON); a malformed field stops start-up with a ContentError
// naming the recipe file, the entry and the field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/Pixmap.h"

namespace tenfold::art {

class Recipe {
public:
    Recipe(std::string file, std::string entry, const nlohmann::json& value)
        : file_(std::move(file)), entry_(std::move(entry)), value_(&value) {}

    bool has(const char* key) const { return value_->is_object() && value_->contains(key); }
    double number(const char* key, double fallback) const;
    std::string text(const char* key, const std::string& fallback) const;
    bool flag(const char* key, bool fallback) const;
    Rgba color(const char* key, const std::string& fallback) const;
    std::vector<Rgba> colors(const char* key, const std::vector<std::string>& fallback) const;
    // A fixed number of numbers ([x, y], [rx, ry], [w, h]).
    std::vector<double> numbers(const char* key, std::size_t count,
                                const std::vector<double>& fallback) const;
    std::vector<std::vector<double>> points(const char* key) const;
    Recipe child(const char* key) const;  // an object field (empty object when missing)
    const nlohmann::json& json() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json* field(const char* key) const;
    std::string file_, entry_;
    const nlohmann::json* value_;
};

}  // namespace tenfold::art
