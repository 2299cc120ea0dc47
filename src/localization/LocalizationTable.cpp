/*
 * Fills the localization table from XML, one resource per call, and works out how many languages
 * it holds. Each entry passes its checks and then goes into two maps under the same key, its
 * translations in one and its place in the other, so a key repeated in a later resource is
 * reported with both places.
 */
#include "localization/LocalizationTable.h"

#include <algorithm>

#include "core/ContentError.h"
#include "platform/Xml.h"

namespace tenfold {

void LocalizationTable::addResource(std::string_view text, const std::string& fileName) {
    std::string error;
    auto doc = XmlDocument::parse(text, error);
    if (!doc) throw ContentError(fileName + ": not well-formed XML: " + error);
    const XmlElement keys = doc->element("Keys");
    if (!keys)
        throw ContentError(fileName + ": line " + std::to_string(doc->lineOf(doc->root())) +
                           ": expected a \"Keys\" element at the top");
    for (const XmlElement& entry : keys.children()) {
        const std::string at = fileName + ": line " + std::to_string(doc->lineOf(entry));
        const auto name = entry.attribute("Name");
        if (!name || name->empty())
            throw ContentError(at, "<" + entry.name() + ">", "Name", "every entry needs its key");
        const XmlElement translates = entry.child("Translates");
        if (!translates) throw ContentError(at, *name, "Translates", "every entry needs its translations");
        std::vector<std::string> list;
        for (const XmlElement& t : translates.children()) list.push_back(t.text());
        // This check must come before the insertion: emplace leaves an existing key as it is and
        // says so only in its return value, which nothing reads here.
        if (const auto first = origins.find(*name); first != origins.end())
            throw ContentError(at, *name, "Name", "the key is already in the table (" + first->second + ")");
        entries.emplace(*name, std::move(list));
        origins.emplace(*name, fileName + ", line " + std::to_string(doc->lineOf(entry)));
    }
}

int LocalizationTable::languageCount() const {
    std::size_t most = 0;
    // Lists may differ in length: sizes 3 and 5 give 5, so an index below the count can lie past
    // the end of the shorter list.
    for (const auto& [key, translations] : entries) most = std::max(most, translations.size());
    return static_cast<int>(most);
}

}  // namespace tenfold
