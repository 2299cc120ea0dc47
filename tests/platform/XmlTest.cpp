/*
 * Parses small XML texts held in strings and checks the tree, the missing parts and the errors
 * that come back. A successful parse gives a document whose elements are reached by name and read
 * for attributes, children and inner text. A failed one gives an empty result and fills the
 * caller's error string with a position. The nesting limit is tried at its edge and far beyond it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Xml.h"

namespace tenfold {
namespace {

constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the table of the game's words -->
<Keys>
  <Key Name="Button_ID_21">
    <Translates>
      <T>Upgrade</T>
      <!-- Russian comes second -->
      <T>Улучшить</T>
    </Translates>
  </Key>
  <Entry Name="Title_ID_40" Note="">
    <Translates><English>Tom &amp; Jerry</English><Lang><![CDATA[<b>bold</b>]]></Lang><X>a<i>b</i>c</X></Translates>
  </Entry>
</Keys>
)";

std::vector<std::string> texts(const XmlElement& parent) {
    std::vector<std::string> out;
    for (const XmlElement& e : parent.children()) out.push_back(e.text());
    return out;
}

TEST(Xml, ReadsElementsAttributesAndInnerTextInDocumentOrder) {
    std::string error;
    auto doc = XmlDocument::parse(kTable, error);
    ASSERT_TRUE(doc) << error;
    const XmlElement keys = doc->element("Keys");
    ASSERT_TRUE(keys);
    const auto entries = keys.children();  // comments are not entries
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name(), "Key");
    EXPECT_EQ(entries[0].attribute("Name"), "Button_ID_21");
    EXPECT_EQ(texts(entries[0].child("Translates")), (std::vector<std::string>{"Upgrade", "Улучшить"}));
    EXPECT_EQ(entries[1].attribute("Note"), "");  // present but empty differs from missing
    // The entity is decoded, the CDATA keeps its tags as plain characters, and text split by an
    // inner element is joined: a, b and c give abc.
    EXPECT_EQ(texts(entries[1].child("Translates")),
              (std::vector<std::string>{"Tom & Jerry", "<b>bold</b>", "abc"}));
}

TEST(Xml, MissingPartsGiveEmptyAnswersThatChain) {
    std::string error;
    auto doc = XmlDocument::parse("<Keys><Key/></Keys>", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_FALSE(doc->element("Other"));
    const XmlElement key = doc->element("Keys").child("Key");
    EXPECT_EQ(key.attribute("Name"), std::nullopt);
    EXPECT_FALSE(key.child("Translates"));
    // A missing child tests false but can still be asked for more, so callers need no check at
    // each step.
    EXPECT_TRUE(key.child("Translates").children().empty());
    EXPECT_EQ(key.child("Translates").child("T").text(), "");
    EXPECT_EQ(doc->element("Other").attribute("Name"), std::nullopt);
}

TEST(Xml, MalformedTextGivesAnErrorWithItsPosition) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"", "offset 0"},
        {"<Keys><Key></Keys>", "line 1, column"},
        {"<Keys>\n  <Key Name=\"a></Key>\n</Keys>", "line 2"},
        {"<Keys/>\n<Second/>", "line 2, column 1 (offset 8): more than one top-level element"},
        {"just text", "offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(XmlDocument::parse(c.text, error));
        EXPECT_NE(error.find("XML error"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(Xml, NestingPastTheLimitIsRefusedAtItsLineWithoutExhaustingTheStack) {
    const auto nested = [](std::size_t depth) {
        std::string text;
        // One opening tag per line, so the tag at depth n stands on line n.
        for (std::size_t i = 0; i < depth; ++i) text += "<T>\n";
        text += "x";
        for (std::size_t i = 0; i < depth; ++i) text += "</T>";
        return text;
    };
    std::string error;
    const auto deepest = XmlDocument::parse(nested(XmlDocument::kMaxDepth), error);
    ASSERT_TRUE(deepest) << error;
    // The line breaks between the outer tags are dropped; otherwise 64 of them would come before
    // the x.
    EXPECT_EQ(deepest->root().text(), "\nx");
    for (const std::size_t depth : {XmlDocument::kMaxDepth + 1, std::size_t{50000}}) {
        SCOPED_TRACE(depth);
        EXPECT_FALSE(XmlDocument::parse(nested(depth), error));
        EXPECT_NE(error.find("line " + std::to_string(XmlDocument::kMaxDepth + 1) + ","), std::string::npos)
            << error;
        EXPECT_NE(error.find("nest deeper than 64"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tenfold
