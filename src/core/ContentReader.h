// The one reader of authored content: a JSON file and typed reads of its entries. Every fault is a
// ContentError naming the file, the entry and the field.
//
//   const ContentFile file = ContentFile::read(dir + "/settings.json");
//   const ContentEntry guard = file.root().entry("guard");       // entry 'guard'
//   const auto salt = guard.integer("salt", INT32_MIN, INT32_MAX);  // field 'salt'
//
// Required reads throw when the field is missing; the `...Or` reads give the fallback instead and
// throw only when the field is there but wrong.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ContentError.h"

namespace tenfold {

class ContentEntry;

class ContentFile {
public:
    // Objects and lists nest at most this deep in any content file (a layout of twenty thousand
    // levels would otherwise run its reader out of stack).
    static constexpr std::size_t kMaxDepth = 64;

    // Throws "<path>: cannot be read", "<path>: is a folder, not a file", "<path>: not valid JSON: ...",
    // "<path>: objects and lists nest deeper than 64 levels" or "<path>: expected a JSON object".
    static ContentFile read(const std::string& path);
    // The same checks on text already in memory; `path` names it in errors.
    static ContentFile parse(std::string_view text, const std::string& path);

    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return root_; }
    // The whole file as one entry, "(file)" unless named otherwise.
    ContentEntry root(std::string entry = "(file)") const;

private:
    ContentFile(std::string path, nlohmann::json root) : path_(std::move(path)), root_(std::move(root)) {}
    std::string path_;
    nlohmann::json root_;
};

// One entry of a content file: a JSON value (usually an object) with the name errors give it. A
// field prefix ("label.") names the fields of an object nested in the entry.
class ContentEntry {
public:
    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

    ContentEntry(std::string file, std::string entry, const nlohmann::json& value, std::string prefix = {});

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    const std::string& prefix() const { return prefix_; }
    const nlohmann::json& value() const { return *value_; }
    bool isObject() const { return value_->is_object(); }

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
    // The entry's value itself is not an object: field "(entry)".
    void requireObject() const;

    bool has(std::string_view key) const { return find(key) != nullptr; }
    const nlohmann::json* find(std::string_view key) const;
    // Refuses keys outside the list, so a misspelt field does not pass silently.
    void onlyKeys(std::initializer_list<std::string_view> allowed) const;

    // Required reads.
    std::string text(std::string_view key) const;
    std::int64_t integer(std::string_view key, std::int64_t lo, std::int64_t hi) const;
    double number(std::string_view key, double lo = -kNoLimit, double hi = kNoLimit) const;
    bool flag(std::string_view key) const;
    std::vector<std::string> texts(std::string_view key) const;
    const nlohmann::json& list(std::string_view key) const;  // a JSON array
    // An object nested in this entry; its fields are named "<key>.<field>".
    ContentEntry object(std::string_view key) const;
    // An object field that is an entry of its own, named after its key ("guard", "timeService").
    ContentEntry entry(std::string_view key) const;
    // The objects of a list field, each an entry named "#<index>" or "#<index> <name>".
    std::vector<ContentEntry> entries(std::string_view key) const;

    // Optional reads: the fallback when the field is missing.
    std::string textOr(std::string_view key, std::string fallback) const;
    std::int64_t integerOr(std::string_view key, std::int64_t fallback, std::int64_t lo,
                           std::int64_t hi) const;
    double numberOr(std::string_view key, double fallback, double lo = -kNoLimit, double hi = kNoLimit) const;
    bool flagOr(std::string_view key, bool fallback) const;
    // One of the named options ("expected one of \"left\", \"center\", \"right\"").
    template <class T>
    T choiceOr(std::string_view key, T fallback,
               std::initializer_list<std::pair<const char*, T>> options) const;

    // A value nested anywhere under this entry, read as an entry with a field prefix of its own.
    ContentEntry nested(const nlohmann::json& value, const std::string& fieldPrefix) const {
        return ContentEntry(file_, entry_, value, fieldPrefix);
    }
    // Another entry of the same file.
    ContentEntry sibling(std::string entry, const nlohmann::json& value) const {
        return ContentEntry(file_, std::move(entry), value);
    }

private:
    std::int64_t checkedInteger(std::string_view key, const nlohmann::json& v, std::int64_t lo,
                                std::int64_t hi) const;
    double checkedNumber(std::string_view key, const nlohmann::json& v, double lo, double hi) const;

    std::string file_;
    std::string entry_;
    const nlohmann::json* value_;
    std::string prefix_;
};

template <class T>
T ContentEntry::choiceOr(std::string_view key, T fallback,
                         std::initializer_list<std::pair<const char*, T>> options) const {
    const nlohmann::json* f = find(key);
    if (!f) return fallback;
    if (f->is_string()) {
        const auto& got = f->get_ref<const std::string&>();
        for (const auto& [name, value] : options)
            if (got == name) return value;
    }
    std::string names;
    for (const auto& [name, value] : options) {
        (void)value;
        names += names.empty() ? "" : ", ";
        names += std::string("\"") + name + "\"";
    }
    fail(std::string(key), "expected one of " + names);
}

// A name, id or picture id: short, so a longer one is a broken file, not a name.
std::string shortText(const ContentEntry& e, std::string_view key);

}  // namespace tenfold
