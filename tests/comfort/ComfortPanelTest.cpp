// The comfort page of the settings as a player meets it: the number format changes the labels of
// the fight at once (the rules' texts stay in the suffix notation), the scale steps within its
// bounds, the key list is written from the binding table in the player's language, and an
// imported text is shown before it replaces the game, refused with its reason when it is bad.
#include <gtest/gtest.h>

#include <string>

#include "ComfortWorld.h"
#include "comfort/KeyBindings.h"
#include "comfort/SaveTransfer.h"
#include "core/ContentError.h"
#include "core/NumberDisplay.h"
#include "localization/LocalizationManager.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

using testsupport::ComfortGame;

// The root of the page's object paths. Buttons, labels and the confirm box below are addressed
// relative to it, so moving the page in the scene means changing this one constant.
constexpr const char* kPage = "Canvas/Panels/Settings/Comfort";

// One script line for the driver. The trailing newline lets calls be joined with + into a longer
// script. The path goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string press(const std::string& path) {
    return "{\"press\": \"" + path + "\"}\n";
}

// The first script line, with its newline, is exactly 12 characters long, and the save file test
// cuts it off with substr(12). Change the wait here and that number has to follow.
std::string openPage() {
    return "{\"wait\": 2}\n" + press("Canvas/Tabs/Settings") +
           press("Canvas/Panels/Settings/ComfortOpen/Open");
}

TEST(ComfortPanel, TheNumberFormatChangesTheFightsLabelsAtOnce) {
    ComfortGame game("tenfold-comfort-format");
    // play returns the error text of the script, so an empty string means that each step was
    // accepted. Here the purse gets 48,200,000,000, a value whose three notations below all
    // differ.
    ASSERT_EQ(
        game.play("{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"48200000000\"}}}\n{\"wait\": 0.1}"),
        "");
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "48.2b");
    ASSERT_EQ(game.play(openPage() + press(std::string(kPage) + "/Numbers/Scientific") + "{\"wait\": 0.1}"),
              "");
    // The same amount as 4.82 × 10^10, with one digit before the point. The engineering form
    // further down keeps the exponent a multiple of three, so it reads 48.2e9.
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "4.82e10");
    EXPECT_EQ(game.state()["comfort"]["numberFormat"], 1);
    ASSERT_EQ(game.play(press(std::string(kPage) + "/Numbers/Engineering") + "{\"wait\": 0.1}"), "");
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "48.2e9");
    // The picture of the button is what marks the chosen format to the player.
    EXPECT_EQ(game.rt().find(std::string(kPage) + "/Numbers/Engineering")->getComponent<Image>()->picture,
              "ui/buttonGreen");
    // The rules' own text of a number is the suffix notation whatever the player reads.
    EXPECT_EQ(BigNumToString(BigNum(48200000000LL)), "48.2b");
    // The restart starts the session again and the wait gives it time to load before the label is
    // read. Engineering was the last format pressed, so that is the one expected back.
    ASSERT_EQ(game.play("{\"restart\": true}\n{\"wait\": 2}"), "");
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "48.2e9") << "the choice is remembered";
}

TEST(ComfortPanel, TheLetterFormIsTheFourthChoice) {
    ComfortGame game("tenfold-comfort-letters");
    // 4,820,000,000,000,000 is 4.82 × 10^15. Both the letter form and the suffix form cut it to
    // 4.8, so only the ending, Qa or q, tells them apart.
    ASSERT_EQ(game.play("{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"4820000000000000\"}}}\n" +
                        openPage() + press(std::string(kPage) + "/Numbers/Letters") + "{\"wait\": 0.1}"),
              "");
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "4.8Qa");
    EXPECT_EQ(game.state()["comfort"]["numberFormat"], 3);
    EXPECT_EQ(game.rt().find(std::string(kPage) + "/Numbers/Letters")->getComponent<Image>()->picture,
              "ui/buttonGreen");
    // The formats are stored as numbers, with 0 for the suffix notation and 3 for the letters. A
    // value past the last one has to come back as an error text, hence the check for a non-empty
    // result.
    EXPECT_NE(game.play("{\"set\": {\"comfort\": {\"numberFormat\": 4}}}"), "") << "no fifth form";
    ASSERT_EQ(game.play("{\"set\": {\"comfort\": {\"numberFormat\": 0}}}\n{\"wait\": 0.1}"), "");
    EXPECT_EQ(game.label("Canvas/Top/Silver"), "4.8q");
}

// A mouse resting on a shortened number shows it in full; a panel drawn over the number hides it.
TEST(ComfortPanel, ANumberUnderTheMouseShowsInFull) {
    ComfortGame game("tenfold-comfort-tip");
    // Eleven different digits in a row, so a tip that dropped or rounded any of them would not
    // match 4.8213456789e10.
    ASSERT_EQ(
        game.play("{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"48213456789\"}}}\n{\"wait\": 0.1}"),
        "");
    EXPECT_TRUE(game.state()["numberTip"].is_null()) << "no mouse yet";
    ASSERT_EQ(game.play("{\"point\": \"Canvas/Top/Silver\"}"), "");
    EXPECT_EQ(game.state()["numberTip"], "4.8213456789e10");
    // The pointer is not moved again after the first tip. The tip has to follow the number under a
    // resting mouse, and it goes away once 9000 fits its label unshortened.
    ASSERT_EQ(game.play("{\"set\": {\"purse\": {\"silver\": \"9000\"}}}\n{\"wait\": 0.1}"), "");
    EXPECT_TRUE(game.state()["numberTip"].is_null()) << "a number shown in full needs no tip";
    // This test never opens the settings, so pointing at their panel must fail with an error text.
    EXPECT_NE(game.play("{\"point\": \"Canvas/Panels/Settings\"}"), "") << "not on screen";
}

TEST(ComfortPanel, TheScaleStepsWithinItsBoundsAndTheMuteSwitchIsStored) {
    ComfortGame game("tenfold-comfort-scale");
    ASSERT_EQ(game.play(openPage()), "");
    // Each string is a complete script line, so a row of presses is written by adding the string
    // to itself.
    const std::string down = press(std::string(kPage) + "/Scale/Down"),
                      up = press(std::string(kPage) + "/Scale/Up");
    EXPECT_EQ(game.label(std::string(kPage) + "/Scale/Value"), "100 %");
    // Starting from 100, three presses end at the lower bound of 75. Five presses up from there
    // end at the upper bound of 150.
    ASSERT_EQ(game.play(down + down + down), "");
    EXPECT_EQ(game.state()["comfort"]["uiScale"], 75);
    ASSERT_EQ(game.play(up + up + up + up + up), "");
    EXPECT_EQ(game.state()["comfort"]["uiScale"], 150);
    EXPECT_EQ(game.label(std::string(kPage) + "/Scale/Value"), "150 %");
    // 110 is accepted as a scale although the buttons do not stop there. A press down then goes to
    // 100, the step below it, and does not subtract a fixed amount.
    ASSERT_EQ(game.play("{\"set\": {\"comfort\": {\"uiScale\": 110}}}\n" + down), "");
    EXPECT_EQ(game.state()["comfort"]["uiScale"], 100) << "a scale between the steps goes to the next step";
    // A scale beyond the upper bound is reported as an error when it is set directly, while the
    // buttons just stop at the bound.
    EXPECT_NE(game.play("{\"set\": {\"comfort\": {\"uiScale\": 200}}}"), "");
    ASSERT_EQ(game.play("{\"toggle\": {\"path\": \"" + std::string(kPage) + "/Mute/Switch\", \"on\": true}}"),
              "");
    EXPECT_EQ(game.state()["comfort"]["muted"], 1);
}

TEST(ComfortPanel, TheKeyListIsWrittenFromTheBindingTableInThePlayersLanguage) {
    ComfortGame game("tenfold-comfort-keys");
    ASSERT_EQ(game.play(openPage() + press(std::string(kPage) + "/Mute/KeysButton")), "");
    const KeyBindings& bindings = game.rt().statics<KeyBindings>();
    const std::string list = std::string(kPage) + "/Keys/List/Key";
    // The count comes from the table, so a new binding is covered without touching this loop. With
    // n rows the last object is Key(n-1), and the check after the loop makes sure that there is no
    // Key(n).
    for (std::size_t i = 0; i < bindings.rows.size(); ++i)
        EXPECT_TRUE(game.shown(list + std::to_string(i))) << i;
    EXPECT_FALSE(game.rt().find(list + std::to_string(bindings.rows.size())));
    // Rows 0 and 9 are picked by their place in the table, so reordering the bindings changes what
    // these lines must expect.
    EXPECT_EQ(game.label(list + "0/Key"), "Space");
    EXPECT_EQ(game.label(list + "0/Action"), "Tap the enemy");
    EXPECT_EQ(game.label(list + "9/Key"), "H");
    EXPECT_EQ(game.label(list + "9/Action"), "Heroes");
    // The page stays open and no frame is run before the labels are read, so the list has to be
    // rewritten within this call. The names of keys are translated too, not just the actions.
    LocalizationManager::ChooseLanguage(game.rt(), 1);
    EXPECT_EQ(game.label(list + "0/Key"), "Пробел");
    EXPECT_EQ(game.label(list + "9/Action"), "Герои");
}

TEST(ComfortPanel, AnImportIsShownThenAskedThenReplacesTheGame) {
    ComfortGame from("tenfold-comfort-from");
    // The level and the best level differ on purpose, so the summary in the confirm box shows
    // whether each number landed in its own place.
    ASSERT_EQ(from.play("{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"777\"}, \"fight\": {\"lvl\": 40, "
                        "\"lvlMax\": 44}, "
                        "\"heroes\": [{\"slot\": 1, \"lvlNow\": 5}]}}\n{\"wait\": 0.1}"),
              "");
    ASSERT_EQ(from.play(openPage() + press(std::string(kPage) + "/Save/Copy")), "");
    const std::string text = from.rt().statics<SaveTransfer>().processClipboard;
    // rfind with position 0 can match only at the very start, so this tests for the prefix.
    ASSERT_EQ(text.rfind("TENFOLD-SAVE:", 0), 0u);
    EXPECT_EQ(from.label(std::string(kPage) + "/Status"), "Your save is on the clipboard.");

    // A second game in its own folder, so whatever it shows of the first can only have come
    // through the text.
    ComfortGame into("tenfold-comfort-into");
    ASSERT_EQ(into.play(openPage()), "");
    const std::string confirm = std::string(kPage) + "/Confirm";

    // A damaged text says why and asks nothing.
    into.rt().statics<SaveTransfer>().processClipboard = text.substr(0, text.size() - 1) + "0";
    ASSERT_EQ(into.play(press(std::string(kPage) + "/Save/Paste")), "");
    EXPECT_FALSE(into.shown(confirm));
    EXPECT_EQ(into.label(std::string(kPage) + "/Status"), "Not loaded: the text is damaged.");

    into.rt().statics<SaveTransfer>().processClipboard = text;
    ASSERT_EQ(into.play(press(std::string(kPage) + "/Save/Paste")), "");
    ASSERT_TRUE(into.shown(confirm));
    EXPECT_EQ(into.label(confirm + "/Box/Level"), "Level 40, best level 44");
    EXPECT_NE(into.label(confirm + "/Box/Purse").find("Gold 777"), std::string::npos)
        << into.label(confirm + "/Box/Purse");
    EXPECT_EQ(into.label(confirm + "/Box/Heroes"), "Heroes hired: 1");
    // Cancelling keeps the game; answering yes replaces it after the frame.
    ASSERT_EQ(into.play(press(confirm + "/Box/No") + "{\"wait\": 0.1}"), "");
    EXPECT_FALSE(into.shown(confirm));
    // Still the best level of a new game: showing the summary and answering No must not have
    // touched anything.
    EXPECT_EQ(into.state()["fight"]["lvlMax"], 1);
    // The import replaces the game by starting the session again. Comparing the counter before and
    // after proves that this happened exactly once.
    const std::uint64_t starts = into.session->starts();
    // The question was closed by No, so the text is pasted again before Yes can be pressed. The
    // wait lets the new session load before its state is read.
    ASSERT_EQ(
        into.play(press(std::string(kPage) + "/Save/Paste") + press(confirm + "/Box/Yes") + "{\"wait\": 2}"),
        "");
    EXPECT_EQ(into.session->starts(), starts + 1);
    EXPECT_EQ(into.state()["fight"]["lvlMax"], 44);
    EXPECT_EQ(into.state()["purse"]["gold"], "777");
    EXPECT_GE(into.state()["store"]["backups"].get<int>(), 1);
}

TEST(ComfortPanel, TheSaveGoesToAFileAndComesBackFromIt) {
    ComfortGame game("tenfold-comfort-file");
    // The script has already waited and set the level, so the leading wait of openPage is cut off
    // here.
    ASSERT_EQ(game.play("{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvlMax\": 30}}}\n" + openPage().substr(12) +
                        press(std::string(kPage) + "/Save/ToFile")),
              "");
    const std::string file = game.folder.path + "/exported-save.txt";
    EXPECT_NE(game.label(std::string(kPage) + "/Status").find(file), std::string::npos);
    EXPECT_EQ(testsupport::readFile(file).rfind("TENFOLD-SAVE:", 0), 0u);
    // No path is given, yet the summary shows best level 30, the value exported just before.
    ASSERT_EQ(game.play(press(std::string(kPage) + "/Save/FromFile")), "");
    EXPECT_TRUE(game.shown(std::string(kPage) + "/Confirm"));
    EXPECT_EQ(
        game.label(std::string(kPage) + "/Confirm/Box/Level").find("best level 30") != std::string::npos,
        true);
    // A player who cancels the file picker sees that no file was chosen.
    game.rt().statics<SaveTransfer>().chooseFile = [](bool) { return std::optional<std::string>(); };
    // The question from the first import is still open, so it is answered with No before the
    // button under it is pressed again.
    ASSERT_EQ(game.play(press(std::string(kPage) + "/Confirm/Box/No") +
                        press(std::string(kPage) + "/Save/FromFile")),
              "");
    EXPECT_EQ(game.label(std::string(kPage) + "/Status"), "No file was chosen.");
}

TEST(KeyBindingsContent, ABrokenRowStopsTheStartNamingIt) {
    testsupport::ScratchFolder folder("tenfold-keys-content");
    const std::string path = folder.path + "/keys.json";
    // Each text has one fault, and says is a word the message must contain. The first row has
    // neither a target nor an action, the second binds H and h, which count as the same key, and
    // the third names an action that does not exist.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"tapAreas": [], "closeButtons": [], "bindings": [{"key": "H", "text": "Tab_Heroes"}]})",
         "target"},
        {R"({"tapAreas": [], "closeButtons": [], "bindings": [{"key": "H", "target": "A", "text": "x"}, {"key": "h", "target": "B", "text": "y"}]})",
         "bound twice"},
        {R"({"tapAreas": [], "closeButtons": [], "bindings": [{"key": "H", "action": "fly", "text": "x"}]})",
         "action"},
    };
    for (const auto& c : cases) {
        testsupport::writeFile(path, c.json);
        // A read that returns normally is the failure here. The message must name both the fault
        // and the file, so that whoever edits the content knows where to look.
        try {
            readKeyBindings(path);
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("keys.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tenfold
