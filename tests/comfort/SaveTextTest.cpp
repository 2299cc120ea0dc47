// The save as a line of text: a game exported and imported into a fresh profile is the same game
// (the player's own settings there stay), the game it replaced is kept as a backup, and every
// kind of damaged, unknown or newer text is refused with its reason and changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ComfortWorld.h"
#include "comfort/SaveText.h"
#include "comfort/SaveTransfer.h"
#include "core/GuardSettings.h"
#include "core/SaveCatalog.h"
#include "platform/Base64.h"
#include "platform/Sha256.h"
#include "platform/StoreShelf.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

using testsupport::ComfortGame;
using Reason = SaveTextRefusal::Reason;

// One step to a line. Later tests rest on these values: lvlMax 61, gold 35, and three hero slots
// of which the preview counts two. Language 1 and number format 2 differ from what a fresh profile
// has, so an import that wrongly carried them would show.
constexpr const char* kRichGame = R"(
{"wait": 2}
{"set": {"purse": {"silver": "48200000000", "gold": "35", "ether": "120", "ore": "7"}, "heroes": [{"slot": 0, "lvlNow": 140}, {"slot": 1, "lvlNow": 210, "rarity": 2}, {"slot": 2, "lvlNow": 180}], "artifacts": [{"index": 3, "lvlNow": 12}], "fight": {"lvl": 57, "lvlMax": 61, "lvlMob": 4}, "vipLvl": 3, "achievements": [{"index": 0, "lvlNow": 2}], "language": 1, "comfort": {"numberFormat": 2}}}
{"wait": 6}
)";

// Every carried key as the store reads it.
std::map<std::string, std::string> carriedKeys(Runtime& rt) {
    // A key whose read is not Ok is left out rather than stored as empty, so a key missing or
    // damaged on one side only makes the two maps unequal.
    std::map<std::string, std::string> out;
    for (const auto& section : rt.statics<SaveCatalog>().sections()) {
        if (!carriedInSaveText(*section)) continue;
        for (const auto& key : section->keys()) {
            const SaveRead r = key->read(rt.prefs(), rt.statics<GuardSettings>());
            if (r.status == SaveRead::Status::Ok) out[key->storeKey()] = r.value.asText();
        }
    }
    return out;
}

// A text of the given fields, signed as the game signs it.
std::string signedText(const std::string& format, const std::string& build, const std::string& entries) {
    // The hash covers all that stands before the last colon, prefix, format and build included. A
    // text signed here therefore has a matching hash whatever its fields hold, and a refusal must
    // come from the fields themselves.
    const std::string body = "TENFOLD-SAVE:" + format + ":" + build + ":" + base64Encode(entries);
    return body + ":" + sha256Hex(body);
}

TEST(SaveText, AGameExportedAndImportedIntoAFreshProfileIsTheSameGame) {
    ComfortGame from("tenfold-export-from");
    ASSERT_EQ(from.play(kRichGame), "");
    const std::string text = exportRunningGame(from.rt());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.rfind("TENFOLD-SAVE:1:", 0), 0u);
    // Read straight after the export, before this game runs any further, so the map describes the
    // same moment as the text.
    const auto exported = carriedKeys(from.rt());
    EXPECT_EQ(exported.at("lvlMax"), "61");
    EXPECT_EQ(exported.count("Language"), 0u) << "the player's own settings stay behind";

    ComfortGame into("tenfold-import-into");
    // The scale is set before the import so that the test can tell a profile setting that was kept
    // from one that was overwritten.
    ASSERT_EQ(into.play("{\"wait\": 2}\n{\"set\": {\"comfort\": {\"uiScale\": 125}}}\n"), "");
    const std::uint64_t starts = into.session->starts();
    std::string error;
    ASSERT_TRUE(into.session->importSave(text, error)) << error;
    // One start exactly: the import must neither leave the old game running nor start twice. The
    // keys are compared right after it, before more play can change them.
    EXPECT_EQ(into.session->starts(), starts + 1) << "the game starts again on the imported save";
    EXPECT_EQ(carriedKeys(into.rt()), exported);

    // Both games as a start finds them: the load recounts what follows from the stored values.
    ASSERT_EQ(from.play("{\"restart\": true}\n{\"wait\": 2}"), "");
    ASSERT_EQ(into.play("{\"wait\": 2}"), "");
    // The states are taken only after both games have started afresh and waited two seconds.
    // Comparing a long-running game with a newly started one would mix in values that only a load
    // recounts.
    const nlohmann::json a = from.state(), b = into.state();
    for (const char* part : {"/heroes", "/artifacts", "/achievements/levels", "/vipLvl", "/fight/lvlMax",
                             "/purse/gold", "/purse/ether", "/purse/ore", "/elevations"})
        EXPECT_EQ(a.at(nlohmann::json::json_pointer(part)), b.at(nlohmann::json::json_pointer(part))) << part;
    // What stays with the profile: its language (the system's), its scale, its number format.
    EXPECT_EQ(b["languageChoice"], -1);
    EXPECT_EQ(b["comfort"]["uiScale"], 125);
    // The exporting game had format 2, so 0 shows that its choice did not travel with the text.
    EXPECT_EQ(b["comfort"]["numberFormat"], 0);
    EXPECT_GE(b["store"]["backups"].get<int>(), 1) << "the game it replaced is kept";
}

TEST(SaveText, ThePreviewShowsWhatTheTextHolds) {
    ComfortGame game("tenfold-export-preview");
    ASSERT_EQ(game.play(kRichGame), "");
    // The text is read against the catalog without being imported: the result holds either a save
    // with its preview or a refusal with a reason and a detail.
    const SaveTextRead read =
        readSaveText(exportRunningGame(game.rt()), game.rt().statics<SaveCatalog>(), TENFOLD_VERSION);
    ASSERT_TRUE(read.save) << read.refusal.detail;
    const SavePreview& p = read.save->preview;
    EXPECT_EQ(p.lvlMax, 61);
    // A lower bound, because the script sets level 57 and then lets the game run six more seconds.
    // The best level is still checked exactly.
    EXPECT_GE(p.lvl, 57);
    EXPECT_EQ(p.heroesHired, 2) << "Simon and Mira beside the tap hero";
    // The script sets four amounts, yet the preview lists seven, so amounts it never named are
    // listed too. The assertion also guards the indexing below.
    ASSERT_EQ(p.purse.size(), 7u);
    EXPECT_EQ(p.purse[0].first, "gold");
    EXPECT_EQ(p.purse[0].second, BigNum(35));
}

TEST(SaveText, EveryDamagedUnknownOrNewerTextIsRefusedAndChangesNothing) {
    ComfortGame game("tenfold-import-refused");
    ASSERT_EQ(game.play(kRichGame), "");
    const std::string good = exportRunningGame(game.rt());
    // Cuts out the base64 part between the third colon and the last one. The prefix with its colon
    // is 13 characters, so the search from 13 finds the colon after the format, and the next
    // search the one after the build. In "TENFOLD-SAVE:1:0.1.0:QUJD:hash" these are at 14 and 20
    // and the last colon is at 25, so 25 - 20 - 1 = 4 characters are taken from position 21.
    const std::string entries =
        *base64Decode(good.substr(good.find(':', good.find(':', 13) + 1) + 1,
                                  good.rfind(':') - good.find(':', good.find(':', 13) + 1) - 1));
    ASSERT_FALSE(entries.empty());
    std::string flipped = good;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character is sure to change
    // whatever stood there.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

    // The rows fall into three groups. Damaged covers broken texts and entries with impossible
    // values, UnknownVersion a format or build that cannot be understood ("one", "0", "dev"), and
    // NewerBuild a readable number above this build's own. A row that signs its own entries has a
    // matching hash, so it tests the check behind the signature.
    const struct {
        const char* what;
        std::string text;
        Reason reason;
    } cases[] = {
        {"empty", "", Reason::Damaged},
        {"another text", "hello, this is not a save", Reason::Damaged},
        {"cut short", good.substr(0, good.size() - 20), Reason::Damaged},
        {"one character changed", flipped, Reason::Damaged},
        {"two lines glued", good + "\n" + good, Reason::Damaged},
        {"no base64", signedText("1", TENFOLD_VERSION, "").replace(22, 0, "*"), Reason::Damaged},
        {"entries that are no object", signedText("1", TENFOLD_VERSION, "[1, 2]"), Reason::Damaged},
        {"an entry the game does not know", signedText("1", TENFOLD_VERSION, R"({"wings": 3})"),
         Reason::Damaged},
        {"a level that is no number", signedText("1", TENFOLD_VERSION, R"({"lvl": "fifty"})"),
         Reason::Damaged},
        {"a level out of range", signedText("1", TENFOLD_VERSION, R"({"lvl": -5})"), Reason::Damaged},
        {"gold that is no number", signedText("1", TENFOLD_VERSION, R"({"gold": "12x"})"), Reason::Damaged},
        {"a flag that is not 0 or 1", signedText("1", TENFOLD_VERSION, R"({"isDead1": 7})"), Reason::Damaged},
        {"a format of no number", signedText("one", TENFOLD_VERSION, entries), Reason::UnknownVersion},
        {"format 0", signedText("0", TENFOLD_VERSION, entries), Reason::UnknownVersion},
        {"no build version", signedText("1", "dev", entries), Reason::UnknownVersion},
        {"a newer format", signedText("2", TENFOLD_VERSION, entries), Reason::NewerBuild},
        {"a newer build", signedText("1", "99.0.0", entries), Reason::NewerBuild},
    };
    // Taken once before the loop, so anything a refused text wrote would also show in the rows
    // after it.
    const auto before = game.rt().prefs().entries();
    const std::uint64_t starts = game.session->starts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveTextRead read = readSaveText(c.text, game.rt().statics<SaveCatalog>(), TENFOLD_VERSION);
        ASSERT_FALSE(read.save);
        EXPECT_EQ(read.refusal.reason, c.reason) << read.refusal.detail;
        std::string error;
        // The same text goes through the reader and then through the session. The session's
        // message must contain the reader's detail, but may say more around it, and a refusal must
        // not restart the game.
        EXPECT_FALSE(game.session->importSave(c.text, error));
        EXPECT_NE(error.find(read.refusal.detail), std::string::npos) << error;
        EXPECT_EQ(game.session->starts(), starts);
        EXPECT_TRUE(game.rt().prefs().entries() == before);
    }
    // The same entries signed as this build signs them are taken.
    EXPECT_TRUE(readSaveText(signedText("1", TENFOLD_VERSION, entries), game.rt().statics<SaveCatalog>(),
                             TENFOLD_VERSION)
                    .save);
}

// These texts are well formed and correctly signed, and only their values are out of bounds. Some
// limits concern one key alone, but the best level is judged against another key: 61 is a fine
// lvlMax until lvl is 80.
TEST(SaveText, ValuesPlayCannotReachAreRefusedNamingTheKey) {
    ComfortGame game("tenfold-import-absurd");
    ASSERT_EQ(game.play(kRichGame), "");
    const SaveCatalog& catalog = game.rt().statics<SaveCatalog>();
    const struct {
        const char* what;
        const char* entries;
        // The quotes are part of the searched text, so 'rarity1' is not satisfied by a message
        // about a longer key such as 'rarity10'.
        const char* named;
    } cases[] = {
        {"negative gold", R"({"gold": "-5"})", "'gold'"},
        {"negative silver", R"({"silver": "-48200000000"})", "'silver'"},
        {"a hero above its cap", R"({"lvlNow1": 500000})", "'lvlNow1'"},
        {"a rarity past the top", R"({"rarity1": 1000000})", "'rarity1'"},
        {"a rarity below 0", R"({"rarity1": -1})", "'rarity1'"},
        {"a million silver hires", R"({"SimpleHeroes": 1000000})", "'SimpleHeroes'"},
        {"a VIP level past its ladder", R"({"VipLvl": 1000000000})", "'VipLvl'"},
        {"a best level below the level", R"({"lvl": 80, "lvlMax": 61})", "'lvlMax'"},
        {"a key given twice", R"({"gold": "35", "gold": "999999"})", "'gold'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entries hold only the key or two under test, and the refusal must name that key
        // rather than complain of the others being absent.
        const SaveTextRead read =
            readSaveText(signedText("1", TENFOLD_VERSION, c.entries), catalog, TENFOLD_VERSION);
        ASSERT_FALSE(read.save);
        EXPECT_EQ(read.refusal.reason, Reason::Damaged);
        EXPECT_NE(read.refusal.detail.find(c.named), std::string::npos) << read.refusal.detail;
    }
    // The values a week of play reaches are taken.
    const std::string week =
        testsupport::readFile(TENFOLD_SOURCE_DIR "/tests/fixtures/autoplay-7-days/save.txt");
    // The counterpart of the rows above: limits drawn too tightly would refuse this save. The
    // fixture carries its own hash, so editing it by hand makes it Damaged.
    const SaveTextRead read = readSaveText(week, catalog, TENFOLD_VERSION);
    ASSERT_TRUE(read.save) << read.refusal.detail;
    EXPECT_EQ(read.save->preview.lvl, 139);
}

// Parts compare as numbers, not as text: 10 is above 9 in "0.10.0" against "0.9.9", though the
// character '1' sorts before '9'. A missing last part counts as 0, so "0.1" equals "0.1.0".
TEST(SaveText, VersionsCompareByTheirNumbers) {
    EXPECT_EQ(compareVersions("0.1.0", "0.1.0"), 0);
    EXPECT_EQ(compareVersions("0.1", "0.1.0"), 0);
    EXPECT_EQ(compareVersions("0.10.0", "0.9.9"), 1);
    EXPECT_EQ(compareVersions("1.2.3", "1.2.4"), -1);
    // An empty part, a letter, a prefix or a trailing dot makes the whole version unreadable,
    // rather than being skipped or read as 0.
    for (const char* bad : {"", "1..2", "1.x", "v1", "1.2."})
        EXPECT_FALSE(compareVersions(bad, "1.0")) << bad;
}

}  // namespace
}  // namespace tenfold
