#include "art/Recipe.h"

#include "core/ContentError.h"

namespace tenfold::art {

namespace {
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();  // immutable
    return empty;
}
}  // namespace

void Recipe::fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, entry_, field, problem);
}

const nlohmann::json* Recipe::field(const char* key) const {
    if (!value_->is_object()) return nullptr;
    auto it = value_->find(key);
    return it == value_->end() ? nullptr : &*it;
}

double Recipe::number(const char* key, double fallback) const {
    const auto* f = field(key);
    if (!f) return fallback;
    if (!f->is_number()) fail(key, "expected a number");
    return f->get<double>();
}

std::string Recipe::text(const char* key, const std::string& fallback) const {
    const auto* f = field(key);
    if (!f) return fallback;
    if (!f->is_string()) fail(key, "expected a text");
    return f->get<std::string>();
}

bool Recipe::flag(const char* key, bool fallback) const {
    const auto* f = field(key);
    if (!f) return fallback;
    if (!f->is_boolean()) fail(key, "expected true or false");
    return f->get<bool>();
}

Rgba Recipe::color(const char* key, const std::string& fallback) const {
    const std::string t = text(key, fallback);
    const Rgba c = Rgba::hex(t);
    if (c.r == 1 && c.g == 0 && c.b == 1 && t != "#FF00FF" && t != "#ff00ff")
        fail(key, "expected a colour \"#RRGGBB\"");
    return c;
}

std::vector<Rgba> Recipe::colors(const char* key, const std::vector<std::string>& fallback) const {
    const auto* f = field(key);
    std::vector<Rgba> out;
    if (!f) {
        for (auto& s : fallback) out.push_back(Rgba::hex(s));
        return out;
    }
    if (!f->is_array() || f->empty()) fail(key, "expected a list of colours");
    for (auto& c : *f) {
        if (!c.is_string()) fail(key, "expected a list of colours");
        out.push_back(Rgba::hex(c.get<std::string>()));
    }
    return out;
}

std::vector<double> Recipe::numbers(const char* key, std::size_t count,
                                    const std::vector<double>& fallback) const {
    const auto* f = field(key);
    if (!f) return fallback;
    if (!f->is_array() || f->size() != count) fail(key, "expected " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (auto& n : *f) {
        if (!n.is_number()) fail(key, "expected " + std::to_string(count) + " numbers");
        out.push_back(n.get<double>());
    }
    return out;
}

std::vector<std::vector<double>> Recipe::points(const char* key) const {
    const auto* f = field(key);
    std::vector<std::vector<double>> out;
    if (!f) return out;
    if (!f->is_array()) fail(key, "expected a list of points");
    for (auto& p : *f) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            fail(key, "expected a list of points");
        out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return out;
}

Recipe Recipe::child(const char* key) const {
    const auto* f = field(key);
    if (!f) return Recipe(file_, entry_, emptyObject());
    if (!f->is_object()) fail(key, "expected an object");
    return Recipe(file_, entry_ + "/" + key, *f);
}

}  // namespace tenfold::art
