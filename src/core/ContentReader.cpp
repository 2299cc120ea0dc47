/*
 * Turns a JSON file or text into a checked tree and hands out typed reads of it; a missing field,
 * a wrong type or a value out of range becomes a ContentError. Text goes through read and parse
 * into a ContentFile, whose root entry leads to the nested ones. An entry holds only a pointer
 * into the tree that the ContentFile owns, so the file must stay alive and in place while its
 * entries are in use.
 */
#include "core/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tenfold {
namespace {

using nlohmann::json;

// Default stream output keeps the text short: 0.05 stays 0.05, where std::to_string would give
// 0.050000.
std::string shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// An infinite bound means no limit on that side and is left out: 0.05 and 10 give " from 0.05 to
// 10", two infinities give nothing.
std::string rangeText(double lo, double hi) {
    if (std::isfinite(lo) && std::isfinite(hi)) return " from " + shown(lo) + " to " + shown(hi);
    if (std::isfinite(lo)) return " of at least " + shown(lo);
    if (std::isfinite(hi)) return " of at most " + shown(hi);
    return "";
}

std::string itemName(const json& item, std::size_t index) {
    std::string name = "#" + std::to_string(index);
    if (item.is_object())
        if (auto it = item.find("name"); it != item.end() && it->is_string()) {
            // A name past any a game gives is cut, so the message stays one readable line.
            constexpr std::size_t kShown = 60;
            const std::string& whole = it->get_ref<const std::string&>();
            std::size_t cut = std::min(whole.size(), kShown);
            // Steps back over UTF-8 continuation bytes so that no character is cut in half. With a
            // two-byte letter at bytes 59 and 60, the cut moves from 60 to 59 and the letter is
            // dropped whole.
            while (cut < whole.size() && cut > 0 && (static_cast<unsigned char>(whole[cut]) & 0xC0) == 0x80)
                --cut;
            name += " " + whole.substr(0, cut) + (cut < whole.size() ? "..." : "");
        }
    return name;
}

// How deep objects and lists nest in the text, strings left out; stops counting past the limit.
std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored, as the unsigned count would wrap; the
            // JSON parser rejects such text later.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

ContentFile ContentFile::read(const std::string& path) {
    std::error_code ec;
    // The error-code overload does not throw: a missing path counts as no folder and is reported
    // by the open below.
    if (std::filesystem::is_directory(path, ec)) throw ContentError(path + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(path + ": cannot be read");
    return parse(text.str(), path);
}

ContentFile ContentFile::parse(std::string_view text, const std::string& path) {
    // Counted on the raw text, so a file nested too deep is refused before a tree is built; 64
    // levels pass, 65 do not.
    if (nestingDepth(text, kMaxDepth) > kMaxDepth)
        throw ContentError(path + ": objects and lists nest deeper than " + std::to_string(kMaxDepth) +
                           " levels");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(path + ": not valid JSON: " + e.what());
    }
    if (!root.is_object()) throw ContentError(path + ": expected a JSON object");
    return ContentFile(path, std::move(root));
}

ContentEntry ContentFile::root(std::string entry) const {
    return ContentEntry(path_, std::move(entry), root_);
}

ContentEntry::ContentEntry(std::string file, std::string entry, const json& value, std::string prefix)
    : file_(std::move(file)), entry_(std::move(entry)), value_(&value), prefix_(std::move(prefix)) {}

void ContentEntry::fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, entry_, prefix_ + field, problem);
}

void ContentEntry::requireObject() const {
    if (!value_->is_object()) {
        if (prefix_.empty()) throw ContentError(file_, entry_, "(entry)", "expected an object");
        // The prefix ends in the dot that object() adds, so "label." is reported as the field
        // "label".
        throw ContentError(file_, entry_, prefix_.substr(0, prefix_.size() - 1), "expected an object");
    }
}

// A value that is not an object has no fields, so the result is null instead of a library
// exception. A field holding JSON null is still found, so the optional reads refuse it rather than
// use the fallback.
const json* ContentEntry::find(std::string_view key) const {
    if (!value_->is_object()) return nullptr;
    auto it = value_->find(key);
    return it == value_->end() ? nullptr : &*it;
}

void ContentEntry::onlyKeys(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) fail(it.key(), "unknown field");
    }
}

std::string ContentEntry::text(std::string_view key) const {
    const json* f = find(key);
    if (!f || !f->is_string()) fail(std::string(key), "expected a text");
    return f->get<std::string>();
}

std::int64_t ContentEntry::checkedInteger(std::string_view key, const json& v, std::int64_t lo,
                                          std::int64_t hi) const {
    if (!v.is_number_integer()) fail(std::string(key), "expected a whole number");
    // The library stores large positive numbers as unsigned, and reading 18446744073709551615 as
    // signed would give -1, which could pass the range check. The flag alone refuses such a
    // number, even when `hi` is the largest signed value.
    const bool tooBig =
        v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t n = tooBig ? std::numeric_limits<std::int64_t>::max() : v.get<std::int64_t>();
    if (tooBig || n < lo || n > hi)
        fail(std::string(key),
             "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
}

double ContentEntry::checkedNumber(std::string_view key, const json& v, double lo, double hi) const {
    if (!v.is_number()) fail(std::string(key), "expected a number");
    const double d = v.get<double>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. Both
    // bounds are allowed values.
    if (!(d >= lo && d <= hi)) fail(std::string(key), "expected a number" + rangeText(lo, hi));
    return d;
}

std::int64_t ContentEntry::integer(std::string_view key, std::int64_t lo, std::int64_t hi) const {
    const json* f = find(key);
    if (!f) fail(std::string(key), "expected a whole number");
    return checkedInteger(key, *f, lo, hi);
}

double ContentEntry::number(std::string_view key, double lo, double hi) const {
    const json* f = find(key);
    if (!f) fail(std::string(key), "expected a number");
    return checkedNumber(key, *f, lo, hi);
}

bool ContentEntry::flag(std::string_view key) const {
    const json* f = find(key);
    if (!f || !f->is_boolean()) fail(std::string(key), "expected true or false");
    return f->get<bool>();
}

std::vector<std::string> ContentEntry::texts(std::string_view key) const {
    const json* f = find(key);
    if (!f || !f->is_array()) fail(std::string(key), "expected a list of texts");
    std::vector<std::string> out;
    for (const json& v : *f) {
        if (!v.is_string()) fail(std::string(key), "expected a list of texts");
        out.push_back(v.get<std::string>());
    }
    return out;
}

const json& ContentEntry::list(std::string_view key) const {
    const json* f = find(key);
    if (!f || !f->is_array()) fail(std::string(key), "expected a list");
    return *f;
}

ContentEntry ContentEntry::object(std::string_view key) const {
    const json* f = find(key);
    if (!f || !f->is_object()) fail(std::string(key), "expected an object");
    // Prefixes add up: object("a") and then object("b") give "a.b.", so a fault in field c is
    // named "a.b.c".
    return ContentEntry(file_, entry_, *f, prefix_ + std::string(key) + ".");
}

ContentEntry ContentEntry::entry(std::string_view key) const {
    const json* f = find(key);
    // Thrown directly, because fail would name the parent entry; here the key itself is the
    // entry's name.
    if (!f || !f->is_object()) throw ContentError(file_, std::string(key), "(entry)", "expected an object");
    return ContentEntry(file_, std::string(key), *f);
}

std::vector<ContentEntry> ContentEntry::entries(std::string_view key) const {
    const json& items = list(key);
    std::vector<ContentEntry> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The new entry starts without a prefix, so requireObject names a wrong item as, for
        // example, '#2' with the field "(entry)".
        ContentEntry e(file_, itemName(items[i], i), items[i]);
        e.requireObject();
        out.push_back(std::move(e));
    }
    return out;
}

std::string ContentEntry::textOr(std::string_view key, std::string fallback) const {
    return has(key) ? text(key) : fallback;
}

std::int64_t ContentEntry::integerOr(std::string_view key, std::int64_t fallback, std::int64_t lo,
                                     std::int64_t hi) const {
    // The range applies only to a value in the file; the fallback is returned unchecked.
    const json* f = find(key);
    return f ? checkedInteger(key, *f, lo, hi) : fallback;
}

double ContentEntry::numberOr(std::string_view key, double fallback, double lo, double hi) const {
    const json* f = find(key);
    return f ? checkedNumber(key, *f, lo, hi) : fallback;
}

bool ContentEntry::flagOr(std::string_view key, bool fallback) const {
    return has(key) ? flag(key) : fallback;
}

std::string shortText(const ContentEntry& e, std::string_view key) {
    constexpr std::size_t kLongestName = 200;
    std::string text = e.text(key);
    // The limit counts bytes, not characters: 200 bytes pass, which is 100 letters of two bytes
    // each.
    if (text.size() > kLongestName)
        e.fail(std::string(key), "is " + std::to_string(text.size()) + " bytes long; at most " +
                                     std::to_string(kLongestName) + " are allowed");
    return text;
}

}  // namespace tenfold
