// Typed reads of art recipe fields through the shared content reader; a malformed field stops
// start-up with a ContentError naming the recipe file, the entry and the field.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/Pixmap.h"
#include "core/ContentReader.h"

namespace tenfold::art {

class Recipe {
public:
    Recipe(std::string file, std::string entry, const nlohmann::json& value)
        : fields_(std::move(file), std::move(entry), value) {}

    // Every number of a recipe lies within this (model units run to a few hundred, the rest are
    // fractions of the picture): a part a billion units wide would take cairo minutes to draw.
    static constexpr double kLargest = 10000;
    static constexpr std::int64_t kMostRepeats = 200;  // clouds, trees, spikes, gems

    bool has(const char* key) const { return fields_.has(key); }
    double number(const char* key, double fallback) const;
    // A whole number of repeats from 0 to kMostRepeats.
    int count(const char* key, int fallback) const;
    // A seed of the painter's random numbers, a 32-bit whole number.
    std::uint32_t seed(const char* key, std::uint32_t fallback) const;
    std::string text(const char* key, const std::string& fallback) const;
    bool flag(const char* key, bool fallback) const;
    Rgba color(const char* key, const std::string& fallback) const;
    std::vector<Rgba> colors(const char* key, const std::vector<std::string>& fallback) const;
    // A fixed number of numbers ([x, y], [rx, ry], [w, h]).
    std::vector<double> numbers(const char* key, std::size_t count,
                                const std::vector<double>& fallback) const;
    std::vector<std::vector<double>> points(const char* key) const;
    Recipe child(const char* key) const;  // an object field (empty object when missing)
    const nlohmann::json& json() const { return fields_.value(); }
    const std::string& file() const { return fields_.file(); }
    const std::string& entry() const { return fields_.entry(); }
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        fields_.fail(field, problem);
    }

private:
    ContentEntry fields_;
};

}  // namespace tenfold::art
