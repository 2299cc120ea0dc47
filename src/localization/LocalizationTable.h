// The localization table: a key to one translation per language, read from the localization
// resources of the content (XML: a "Keys" element whose children are entries with a "Name"
// attribute and a "Translates" element, whose children are the translations in language order).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tenfold {

struct LocalizationTable {
    std::map<std::string, std::vector<std::string>, std::less<>> entries;
    // Where each key was read: "file, line N", for the message about a repeated key.
    std::map<std::string, std::string, std::less<>> origins;

    // Adds the entries of one resource. A text that is not well-formed XML, a missing "Keys", an
    // entry without "Name" (or with an empty one) or without "Translates", or a key already in the
    // table throws ContentError naming the file and the line.
    void addResource(std::string_view text, const std::string& fileName);

    // The number of languages: the most translations any entry has (0 for an empty table).
    int languageCount() const;
};

}  // namespace tenfold
