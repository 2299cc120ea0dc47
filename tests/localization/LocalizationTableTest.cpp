// The localization table from its XML resources: entries in language order from every resource
// of the folder, and every fault of a resource stopping the start with the file and the line.
#include <gtest/gtest.h>

#include <fstream>

#include "core/ContentError.h"
#include "localization/LocalizationTable.h"
#include "scenes/GameSession.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

// Two calls fill one table, so a later resource adds to the entries and does not replace them. The
// element names Key, Entry, K, T and English all differ on purpose: the key comes from the Name
// attribute and the language from the position of the text.
TEST(LocalizationTable, ReadsTheEntriesOfEveryResourceInLanguageOrder) {
    LocalizationTable table;
    table.addResource(R"(<?xml version="1.0" encoding="utf-8"?>
<Keys>
  <!-- a comment is no entry -->
  <Key Name="Button_ID_21"><Translates><T>Upgrade</T><T>Улучшить</T></Translates></Key>
  <Entry Name="Only_English"><Translates><English>Alone</English></Translates></Entry>
</Keys>)",
                      "first.xml");
    table.addResource("<Keys><K Name=\"Empty\"><Translates/></K></Keys>", "second.xml");
    EXPECT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries.at("Button_ID_21"), (std::vector<std::string>{"Upgrade", "Улучшить"}));
    EXPECT_EQ(table.entries.at("Only_English"), (std::vector<std::string>{"Alone"}));
    // An empty Translates element is accepted and gives an entry with no texts; only a missing one
    // is a fault.
    EXPECT_TRUE(table.entries.at("Empty").empty());
    EXPECT_EQ(table.origins.at("Button_ID_21"), "first.xml, line 4");
    // The entries hold two, one and no texts, so shorter entries do not lower the count.
    EXPECT_EQ(table.languageCount(), 2);
    EXPECT_EQ(LocalizationTable{}.languageCount(), 0);
}

class LocalizationFaults : public testsupport::ContentCopy {
public:
    // Opens the game with one more resource (named to be read after the shipped ones).
    std::string startError(const std::string& resource) {
        // The stream is a temporary, closed at the end of this statement, so the whole resource is
        // on disk before the session opens.
        std::ofstream(dir / "localization" / "zz-extra.xml") << resource;
        SessionOptions o;
        o.contentDir = dir.string();
        std::string error;
        auto session = GameSession::open(o, error);
        // An empty string means the game opened. The expected texts are not empty, so a fault that
        // goes unnoticed fails the search in the test.
        return session ? std::string() : error;
    }
};

TEST_F(LocalizationFaults, StopTheStartNamingTheFileAndTheLine) {
    struct Case {
        const char* resource;
        const char* error;
    } cases[] = {
        {"<Keys>\n<K Name=\"A\"><Translates><T>a</T></Translates></K>\n<K "
         "Name=\"B\"><Translates><T>b</Translates></K>\n"
         "</Keys>",
         "zz-extra.xml: not well-formed XML: XML error at line 3"},
        {"<Keys>\n<K Name=\"A\"><Translates/></K>\n\n<K Name=\"A\"><Translates/></K>\n</Keys>",
         "zz-extra.xml: line 4: entry 'A': field 'Name': the key is already in the table ("},
        {"<Keys>\n\n<K Name=\"Tab_Heroes\"><Translates><T>Heroes</T><T>Герои</T></Translates></K>\n</Keys>",
         "zz-extra.xml: line 3: entry 'Tab_Heroes': field 'Name': the key is already in the table ("},
        {"<Keys>\n<K Name=\"A\"><Translates/></K>\n<K><Translates/></K>\n</Keys>",
         "zz-extra.xml: line 3: entry '<K>': field 'Name': every entry needs its key"},
        {"<Keys>\n<K Name=\"\"><Translates/></K>\n</Keys>",
         "zz-extra.xml: line 2: entry '<K>': field 'Name'"},
        {"<Keys>\n<K Name=\"A\"><Translates/></K>\n<K Name=\"B\"><T>b</T></K>\n</Keys>",
         "zz-extra.xml: line 3: entry 'B': field 'Translates': every entry needs its translations"},
        {"<?xml version=\"1.0\"?>\n<Texts/>\n", "zz-extra.xml: line 2: expected a \"Keys\" element"},
    };
    for (const auto& c : cases) {
        // The fixture is set up again for each case, since every call of startError writes to the
        // same file name.
        SetUp();
        const std::string error = startError(c.resource);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // The resources contain line breaks, but the message must not carry them over.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // A repeated key names where it was first read, in its own file or in another.
    SetUp();
    EXPECT_NE(startError("<Keys>\n<K Name=\"A\"><Translates/></K>\n<K Name=\"A\"><Translates/></K>\n</Keys>")
                  .find("zz-extra.xml, line 2)"),
              std::string::npos);
    SetUp();
    // The key already comes from ui.xml. Its line number is left open, so that edits to that file
    // do not break the test.
    EXPECT_NE(startError("<Keys><K Name=\"Tab_Heroes\"><Translates/></K></Keys>").find("ui.xml, line "),
              std::string::npos);
}

}  // namespace
}  // namespace tenfold::testing
