#include "localization/LocalizationTable.h"

#include "core/ContentError.h"
#include "platform/Xml.h"

namespace tenfold {

void LocalizationTable::addResource(std::string_view text, const std::string& fileName) {
    std::string error;
    auto doc = XmlDocument::parse(text, error);
    if (!doc) throw ContentError(fileName + ": not well-formed XML: " + error);
    const XmlElement keys = doc->element("Keys");
    if (!keys) throw ContentError(fileName + ": expected a \"Keys\" element");
    std::size_t index = 0;
    for (const XmlElement& entry : keys.children()) {
        const std::string at = "#" + std::to_string(index++);
        const auto name = entry.attribute("Name");
        if (!name) throw ContentError(fileName, at, "Name", "every entry needs its key");
        const XmlElement translates = entry.child("Translates");
        if (!translates)
            throw ContentError(fileName, *name, "Translates", "every entry needs its translations");
        std::vector<std::string> list;
        for (const XmlElement& t : translates.children()) list.push_back(t.text());
        if (!entries.emplace(*name, std::move(list)).second)
            throw ContentError(fileName, *name, "Name", "the key is already in the table");
    }
}

}  // namespace tenfold
