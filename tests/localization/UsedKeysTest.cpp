// Every key the layouts and the code use has its text in both languages, and every entry of the
// table is complete. The keys are found where any subsystem names them: a layout label's "key"
// or a LocalizedText component's "key" value, a literal passed to GetTranslate, GetTranslateWith
// or Localize, and the literals of a TextKey declaration.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localization/LocalizationTable.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Uses = std::map<std::string, std::string>;  // key -> the first file using it

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the whole tree, since labels and components can sit at any depth. emplace leaves an
// existing key alone, so the first file found stays the one named in a failure.
void keysOfLayout(const json& v, const std::string& file, Uses& uses) {
    if (v.is_object()) {
        if (auto label = v.find("label"); label != v.end() && label->is_object() && label->contains("key"))
            uses.emplace((*label)["key"].get<std::string>(), file);
        // A LocalizedText whose values lack a key records the empty string, which is then looked
        // up like any other key.
        if (v.value("type", "") == "LocalizedText" && v.contains("values"))
            uses.emplace(v["values"].value("key", ""), file);
        for (const auto& [name, child] : v.items()) keysOfLayout(child, file, uses);
    } else if (v.is_array()) {
        for (const auto& child : v) keysOfLayout(child, file, uses);
    }
}

// The code without its comments (a "//" inside a literal cuts the rest of its line, which names
// no key).
std::string withoutComments(const std::string& code) {
    // [\s\S] lets a block comment run over several lines, which a dot would not match. Each
    // comment becomes a space, so the words on its two sides do not join.
    static const std::regex comments(R"(/\*[\s\S]*?\*/|//[^\n]*)");
    return std::regex_replace(code, comments, " ");
}

// Works on plain text with patterns, so it finds only keys written as literals in these forms; a
// key passed in a variable is not seen. New ways of naming a key need a pattern here and a sample
// in the scan test.
void keysOfCode(const std::string& code, const std::string& file, Uses& uses) {
    // The first argument may hold one pair of brackets, as in runtime(), before the comma and the
    // quoted key.
    static const std::regex call(
        R"re(\b(?:GetTranslate|GetTranslateWith)\s*\([^,;()]*(?:\([^()]*\))?\s*,\s*"([^"]+)")re");
    static const std::regex localize(R"re(\bLocalize\s*\(\s*"([^"]+)")re");
    // Takes the declaration up to its first semicolon, so a table of keys such as {{"G"}, {"H"}}
    // is one match, and the inner loop below then picks out each literal.
    static const std::regex declaration(R"(\bTextKey\s+\w+\s*(?:\[\s*\])?\s*=?\s*\{[^;]*;)");
    static const std::regex literal(R"re("([^"\\]+)")re");
    for (const std::regex* r : {&call, &localize})
        for (std::sregex_iterator it(code.begin(), code.end(), *r), end; it != end; ++it)
            uses.emplace((*it)[1].str(), file);
    for (std::sregex_iterator it(code.begin(), code.end(), declaration), end; it != end; ++it) {
        // The text needs a name of its own because the inner iterators point into it while the
        // loop runs.
        const std::string text = it->str();
        for (std::sregex_iterator l(text.begin(), text.end(), literal); l != end; ++l)
            uses.emplace((*l)[1].str(), file);
    }
}

// The tests folder is left out, so the sample keys in this file do not count as used. A folder
// that does not exist makes the directory iterator throw, so it cannot pass as one without keys.
Uses usedKeys() {
    Uses uses;
    const fs::path root = TENFOLD_SOURCE_DIR;
    for (const auto& e : fs::recursive_directory_iterator(root / "content" / "scenes"))
        if (e.path().extension() == ".json")
            keysOfLayout(json::parse(readFile(e.path())), e.path().filename().string(), uses);
    for (const char* folder : {"src", "app", "tools"})
        for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = e.path().extension();
            if (ext == ".cpp" || ext == ".h")
                keysOfCode(withoutComments(readFile(e.path())), e.path().lexically_relative(root).string(),
                           uses);
        }
    return uses;
}

// A set ignores order and repeats: "{1} of {0}" and "{0}: {1}, {0}" both give {0} and {1}, so a
// translation may arrange its values freely.
std::set<std::string> placeholders(const std::string& text) {
    static const std::regex mark(R"(\{\d+\})");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it) out.insert(it->str());
    return out;
}

const LocalizationTable& table() {
    return *testsupport::authoredContent().find<LocalizationTable>();
}

TEST(UsedKeys, TheScanFindsTheKeysOfLayoutsCallsAndDeclarations) {
    Uses uses;
    keysOfLayout(json::parse(R"({"children": [{"label": {"key": "A"}},
        {"components": [{"type": "LocalizedText", "values": {"key": "B"}}]}]})"),
                 "layout", uses);
    // NotAKey disappears with its comment, and hero.nameId is no literal, so neither may show up
    // in the expected set.
    keysOfCode(withoutComments(R"(
        x = LocalizationManager::GetTranslate(runtime(), "C", -1);
        y = GetTranslateWith(rt, "D", {a});
        text.Localize("E");
        constexpr TextKey kF{"F"};  // GetTranslate(rt, "NotAKey") in a comment
        constexpr TextKey kMany[] = {{"G"}, {"H"}};
        GetTranslate(rt, hero.nameId);)"),
               "code", uses);
    std::set<std::string> found;
    for (const auto& [key, file] : uses) found.insert(key);
    EXPECT_EQ(found, (std::set<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    // And in the game itself: a layout key, a code key, a table of keys.
    const Uses game = usedKeys();
    for (const char* key : {"Tab_Settings", "Language_Russian", "Offline_AwayFor", "Title_ID_50"})
        EXPECT_TRUE(game.count(key)) << key;
}

TEST(UsedKeys, EveryUsedKeyHasBothLanguages) {
    for (const auto& [key, file] : usedKeys()) {
        const auto it = table().entries.find(key);
        if (it == table().entries.end()) {
            // Adds a failure and goes on, so one run lists all the missing keys; the continue also
            // keeps the end iterator from being read below.
            ADD_FAILURE() << file << " uses '" << key << "', which the localization table lacks";
            continue;
        }
        EXPECT_GE(it->second.size(), 2u) << file << " uses '" << key << "', which has no Russian text";
    }
}

TEST(UsedKeys, EveryEntryIsCompleteInEnglishAndRussian) {
    // The loop would pass on an empty table without checking anything.
    ASSERT_FALSE(table().entries.empty());
    for (const auto& [key, texts] : table().entries) {
        // Stops the test at the first entry of another size, because the lines below read texts[0]
        // and texts[1].
        ASSERT_EQ(texts.size(), 2u) << key << ": one English and one Russian text";
        EXPECT_FALSE(texts[0].empty()) << key;
        EXPECT_FALSE(texts[1].empty()) << key;
        EXPECT_EQ(placeholders(texts[0]), placeholders(texts[1])) << key << ": both fill in the same values";
    }
}

// The words of a text: runs of letters, a Cyrillic letter being any byte of a UTF-8 sequence.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80)
            words.back() += static_cast<char>(c);
        else if (!words.back().empty())
            words.emplace_back();
    return words;
}

// The Russian texts speak to the player in one form, the polite «вы»: no «ты» pronoun, and none of
// the familiar commands the tutorial used to give.
TEST(UsedKeys, TheRussianAddressesThePlayerAsVy) {
    static const std::set<std::string> familiar = {
        "ты",       "тебя",     "тебе",    "тобой",   "твой",    "твоя",    "твоё",   "твое",
        "твои",     "твоих",    "твоим",   "твоей",   "твою",    "Ты",      "Тебя",   "Тебе",
        "Твой",     "Твоя",     "Твоё",    "Твои",    "Коснись", "коснись", "Найми",  "найми",
        "Нанимай",  "нанимай",  "Открой",  "открой",  "Нажми",   "нажми",   "Выбери", "выбери",
        "Побеждай", "побеждай", "Собирай", "собирай", "Купи",    "купи",    "Сведи",  "обучи"};
    for (const auto& [key, texts] : table().entries) {
        ASSERT_EQ(texts.size(), 2u) << key;
        for (const std::string& word : wordsOf(texts[1]))
            EXPECT_EQ(familiar.count(word), 0u) << key << ": " << texts[1];
    }
    EXPECT_EQ(wordsOf("Твой счёт, ты!"), (std::vector<std::string>{"Твой", "счёт", "ты", ""}));
}

}  // namespace
}  // namespace tenfold::testing
