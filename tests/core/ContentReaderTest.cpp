// The shared content reader: one error form (file, entry, field) for every typed read.
#include "core/ContentReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tenfold {
namespace {

// Runs one read and hands back its error message. A read that does not throw gives an empty text,
// which then fails the comparison with the expected message. Exceptions of other types pass
// through to the test framework.
std::string errorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(ContentReader, ReadsEveryKindOfFieldAndFallsBackOnlyWhenAFieldIsMissing) {
    const ContentFile f =
        ContentFile::parse(R"({"hero": {"name": "Simon", "id": 7, "speed": 1.5, "boss": true,
        "tags": ["a", "b"], "look": {"align": "left"}},
        "heroes": [{"name": "A"}, {"id": 2}]})",
                           "roster.json");
    const ContentEntry hero = f.root().entry("hero");
    EXPECT_EQ(hero.entry(), "hero");
    EXPECT_EQ(hero.text("name"), "Simon");
    EXPECT_EQ(hero.integer("id", 0, 10), 7);
    EXPECT_DOUBLE_EQ(hero.number("speed", 0, 2), 1.5);
    EXPECT_TRUE(hero.flag("boss"));
    EXPECT_EQ(hero.texts("tags"), (std::vector<std::string>{"a", "b"}));
    // The fallback 0 belongs to neither choice, so a result of 1 can only come from looking up
    // "left".
    EXPECT_EQ(hero.object("look").choiceOr("align", 0, {{"left", 1}, {"right", 2}}), 1);
    EXPECT_EQ(hero.textOr("nameId", "none"), "none");
    // The fallback -1 lies outside 0 to 5 and still comes back: the range binds values found in
    // the file, not the caller's default.
    EXPECT_EQ(hero.integerOr("slot", -1, 0, 5), -1);
    EXPECT_DOUBLE_EQ(hero.numberOr("scale", 2.5), 2.5);
    EXPECT_FALSE(hero.flagOr("dead", false));
    const auto heroes = f.root().entries("heroes");
    ASSERT_EQ(heroes.size(), 2u);
    // List entries are labelled by position, with the name added when there is one. The second has
    // only an id, so its label is just "#1".
    EXPECT_EQ(heroes[0].entry(), "#0 A");
    EXPECT_EQ(heroes[1].entry(), "#1");
}

TEST(ContentReader, EveryFaultNamesTheFileTheEntryAndTheField) {
    // "huge" is 2^64 - 1, too big for a signed 64-bit integer. It must be reported as out of range
    // and not wrap to a negative number.
    const ContentFile f = ContentFile::parse(R"({"e": {"t": 1, "n": "x", "big": 20, "neg": -0.5, "f": 0,
        "list": ["a", 2], "o": {"deep": 3, "x": 1}, "huge": 18446744073709551615}, "items": [1]})",
                                             "c.json");
    const ContentEntry e = f.root().entry("e");
    // Reads inside a nested object keep the outer entry's label and join the field names with a
    // dot, as in 'o.deep'.
    const std::string at = "c.json: entry 'e': field ";
    struct Case {
        std::function<void()> read;
        std::string error;
    };
    // The lambdas hold e and f by reference, so both must outlive this list. Wrong types are not
    // converted: the 0 in "f" is no flag. A missing required text gives the same message as one of
    // the wrong type, and the Or form still throws when a field is present but out of range.
    const std::vector<Case> cases = {
        {[&] { e.text("t"); }, at + "'t': expected a text"},
        {[&] { e.text("missing"); }, at + "'missing': expected a text"},
        {[&] { e.integer("n", 0, 9); }, at + "'n': expected a whole number"},
        {[&] { e.integer("big", 0, 9); }, at + "'big': expected a whole number from 0 to 9"},
        {[&] { e.integer("huge", 0, 9); }, at + "'huge': expected a whole number from 0 to 9"},
        {[&] { e.number("neg", 0, 1); }, at + "'neg': expected a number from 0 to 1"},
        {[&] { e.numberOr("neg", 1, 0); }, at + "'neg': expected a number of at least 0"},
        {[&] { e.number("n"); }, at + "'n': expected a number"},
        {[&] { e.flag("f"); }, at + "'f': expected true or false"},
        {[&] { e.texts("list"); }, at + "'list': expected a list of texts"},
        {[&] { e.list("o"); }, at + "'o': expected a list"},
        {[&] { e.object("t"); }, at + "'t': expected an object"},
        {[&] { e.object("o").integer("deep", 0, 1); }, at + "'o.deep': expected a whole number from 0 to 1"},
        {[&] { e.object("o").onlyKeys({"deep"}); }, at + "'o.x': unknown field"},
        {[&] {
             e.choiceOr("n", 0, {{"a", 1}, {"b", 2}});
         },
         at + "'n': expected one of \"a\", \"b\""},
        {[&] { f.root().entry("missing"); }, "c.json: entry 'missing': field '(entry)': expected an object"},
        {[&] { f.root().entries("items"); }, "c.json: entry '#0': field '(entry)': expected an object"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.read), c.error);
}

TEST(ContentReader, AFileThatCannotBeReadIsNotJsonOrNotAnObjectIsNamed) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tenfold-content-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read back.
    std::ofstream(broken) << "{\"a\": ";
    EXPECT_EQ(errorOf([&] { ContentFile::read((dir / "missing.json").string()); }),
              (dir / "missing.json").string() + ": cannot be read");
    // Only the start of the message is compared, because the JSON parser's own wording follows it.
    EXPECT_EQ(errorOf([&] { ContentFile::read(broken); }).rfind(broken + ": not valid JSON: ", 0), 0u);
    // Valid JSON is not enough: the root must be an object, and the name passed to parse stands in
    // for a path.
    EXPECT_EQ(errorOf([&] { ContentFile::parse("[1, 2]", "list.json"); }),
              "list.json: expected a JSON object");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
