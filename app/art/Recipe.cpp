/*
 * Turns the fields of a JSON object into checked values for the painters. Single values go to the
 * shared reader along with their limits; lists and points are checked here element by element, and
 * a bad one ends in fail(), which does not return. A missing field is no error: it yields the
 * fallback, an empty list or an empty recipe.
 */
#include "art/Recipe.h"

#include <cmath>

namespace tenfold::art {

namespace {
// A static object, so the recipe that child() builds on it does not depend on a temporary.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();  // immutable
    return empty;
}
}  // namespace

double Recipe::number(const char* key, double fallback) const {
    return fields_.numberOr(key, fallback, -kLargest, kLargest);
}

// The limits, 0 to 200, fit an int, so the cast keeps the value.
int Recipe::count(const char* key, int fallback) const {
    return static_cast<int>(fields_.integerOr(key, fallback, 0, kMostRepeats));
}

std::uint32_t Recipe::seed(const char* key, std::uint32_t fallback) const {
    return static_cast<std::uint32_t>(fields_.integerOr(key, fallback, 0, 4294967295LL));
}

std::string Recipe::text(const char* key, const std::string& fallback) const {
    return fields_.textOr(key, fallback);
}

bool Recipe::flag(const char* key, bool fallback) const {
    return fields_.flagOr(key, fallback);
}

// hex() signals a malformed text only by returning magenta, so magenta is a fault unless the text
// spells it: "blue" fails, "#FF00FF" passes. The fallback goes through the same check.
Rgba Recipe::color(const char* key, const std::string& fallback) const {
    const std::string t = text(key, fallback);
    const Rgba c = Rgba::hex(t);
    if (c.r == 1 && c.g == 0 && c.b == 1 && t != "#FF00FF" && t != "#ff00ff")
        fail(key, "expected a colour \"#RRGGBB\"");
    return c;
}

std::vector<Rgba> Recipe::colors(const char* key, const std::vector<std::string>& fallback) const {
    std::vector<Rgba> out;
    if (!has(key)) {
        for (auto& s : fallback) out.push_back(Rgba::hex(s));
        return out;
    }
    // has() was true, so f is used without a null check; an empty list is refused because painters
    // index into the result.
    const nlohmann::json* f = fields_.find(key);
    if (!f->is_array() || f->empty()) fail(key, "expected a list of colours");
    for (auto& c : *f) {
        if (!c.is_string()) fail(key, "expected a list of colours");
        out.push_back(Rgba::hex(c.get<std::string>()));
    }
    return out;
}

std::vector<double> Recipe::numbers(const char* key, std::size_t count,
                                    const std::vector<double>& fallback) const {
    const nlohmann::json* f = fields_.find(key);
    if (!f) return fallback;
    if (!f->is_array() || f->size() != count) fail(key, "expected " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (auto& n : *f) {
        // Written as "not <=" so that NaN, for which <= is false, is refused too.
        if (!n.is_number() || !(std::abs(n.get<double>()) <= kLargest))
            fail(key, "expected " + std::to_string(count) + " numbers from -10000 to 10000");
        out.push_back(n.get<double>());
    }
    return out;
}

std::vector<std::vector<double>> Recipe::points(const char* key) const {
    const nlohmann::json* f = fields_.find(key);
    std::vector<std::vector<double>> out;
    if (!f) return out;
    if (!f->is_array()) fail(key, "expected a list of points");
    for (auto& p : *f) {
        // The order matters: size before indexing, number type before get().
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
            !(std::abs(p[0].get<double>()) <= kLargest) || !(std::abs(p[1].get<double>()) <= kLargest))
            fail(key, "expected a list of points with coordinates from -10000 to 10000");
        out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return out;
}

Recipe Recipe::child(const char* key) const {
    if (!has(key)) return Recipe(file(), entry(), emptyObject());
    fields_.object(key);  // an object, or a fault naming the field
    // Extends the path, so a fault in "face" below "knight" is reported under "knight/face".
    return Recipe(file(), entry() + "/" + key, *fields_.find(key));
}

}  // namespace tenfold::art
