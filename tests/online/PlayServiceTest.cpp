/*
 * Checks the text of error flags, the format of the saved record, and the rules for signing in,
 * saving and loading. The fixture tests run a Runtime on MemoryGameServices, so a call only queues
 * its request and frames() must run before the answer can be checked. Refusals shown on the panel
 * arrive within the call. Results are read from the label, from cloud->state and from the bytes in
 * the slots.
 */
#include <gtest/gtest.h>

#include "online/CloudSaveManager.h"
#include "online/CloudSaveTest.h"
#include "online/MemoryGameServices.h"
#include "online/OnlineSettings.h"
#include "online/PlayService.h"
#include "platform/Runtime.h"

namespace tenfold::testing {
namespace {

TEST(PlayServiceError, TextNamesTheSetFlagsFromTheLowest) {
    struct Case {
        int flags;
        const char* text;
    };
    // The flags are 1 Timeout, 2 NotAuthenticated, 4 SaveGameNotEnabled and 8 CloudSaveNameNotSet,
    // so 10 is 2 + 8, spelled in that order; 0 has a word of its own.
    for (const Case& c : {Case{0, "None"}, Case{1, "Timeout"}, Case{4, "SaveGameNotEnabled"},
                          Case{10, "NotAuthenticated, CloudSaveNameNotSet"},
                          Case{15, "Timeout, NotAuthenticated, SaveGameNotEnabled, CloudSaveNameNotSet"}})
        EXPECT_EQ(playServiceErrorText(static_cast<PlayServiceError>(c.flags)), c.text) << c.flags;
}

TEST(SaveStateFormat, ReadsBackWhatItWritesAndNothingElse) {
    const SaveStateFormat format;
    const SaveState record{DateTime::fromCivilOrZero(2026, 12, 24, 1, 2, 3), 41};
    EXPECT_EQ(format.read(format.write(record)), record);
    EXPECT_EQ(format.read(format.write(SaveState{})), SaveState{});
    const std::string good = format.write(record);
    // Two of these replace only the count: searching back from size() - 2 skips the final newline
    // and finds the one before the count, so 41 becomes -1 or 99999999999, the latter too large
    // for 32 bits. One missing byte or one extra line is also enough to refuse a record.
    for (const std::string& foreign :
         {std::string("\x89PNG\r\n\x1a\n", 8),
          std::string("TenfoldSaveState 2\n") + good.substr(good.find('\n') + 1),
          good.substr(0, good.size() - 1), good + "extra\n",
          std::string("TenfoldSaveState 1\nnot a time\n3\n"),
          good.substr(0, good.rfind('\n', good.size() - 2) + 1) + "-1\n",
          good.substr(0, good.rfind('\n', good.size() - 2) + 1) + "99999999999\n", std::string(4096, 'x')})
        EXPECT_FALSE(format.read(foreign)) << foreign;
}

class PlayServiceRules : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<MemoryGameServices>();
        // Taken before the move empties owned; this pointer is only borrowed.
        services = owned.get();
        useGameServices(rt, std::move(owned));
        SceneObject& o = rt.createObject("Online");
        play = &PlayService::Instance(rt);
        cloud = &CloudSaveManager::Instance(rt);
        SceneObject& panelObject = rt.createObject("CloudSaveTest");
        label = &panelObject.addComponent<Label>();
        panel = &panelObject.addComponent<CloudSaveTest>();
        panel->debugText = label;
        (void)o;
        rt.frame(1.0 / 60);
    }
    // A save or load needs two answers in turn, the open and then the commit or read, and the
    // second is queued only once the first is delivered, so one poll is not enough.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }

    Runtime rt;
    MemoryGameServices* services = nullptr;
    PlayService* play = nullptr;
    CloudSaveManager* cloud = nullptr;
    CloudSaveTest* panel = nullptr;
    Label* label = nullptr;
};

TEST_F(PlayServiceRules, ASlotThatCannotBeOpenedIsReportedAndNotOpened) {
    struct Case {
        bool authenticated, savedGames, enabled;
        std::string name;
        int flags;
    };
    // 10 is 2 + 8 and 14 is 2 + 4 + 8: the reasons are gathered instead of stopping at the first.
    // A name of blanks counts as unset, and 4 comes from saved games being off on either side.
    for (const Case& c : {Case{false, true, true, "", 10}, Case{true, true, true, "   \t", 8},
                          Case{true, false, true, "slot", 4}, Case{true, true, false, "slot", 4},
                          Case{false, false, true, "", 14}}) {
        services->authenticated = c.authenticated;
        services->savedGames = c.savedGames;
        play->enableSaveGame = c.enabled;
        play->cloudSaveName = c.name;
        services->opened = 0;
        // -1 is no flag value here, so a missing report cannot pass for None, which is 0.
        int reported = -1;
        bool answered = false;
        play->OpenCloudSave([&](SavedGameStatus, SavedGameMetadata) { answered = true; },
                            [&](PlayServiceError e) { reported = static_cast<int>(e); });
        frames();
        EXPECT_EQ(reported, c.flags) << c.name;
        EXPECT_EQ(services->opened, 0) << c.name;
        EXPECT_FALSE(answered);
    }
    // Signed in with a name: no report, and the slot opens.
    services->authenticated = true;
    services->savedGames = true;
    play->enableSaveGame = true;
    play->cloudSaveName = "slot";
    bool reported = false, answered = false;
    play->OpenCloudSave(
        [&](SavedGameStatus s, SavedGameMetadata) { answered = s == SavedGameStatus::Success; },
        [&](PlayServiceError) { reported = true; });
    frames();
    EXPECT_FALSE(reported);
    EXPECT_TRUE(answered);
}

TEST_F(PlayServiceRules, ThePanelShowsARefusalAndAFailedSignIn) {
    play->cloudSaveName = "";
    panel->Save();
    EXPECT_EQ(label->text, "NotAuthenticated, CloudSaveNameNotSet");
    panel->Load();
    EXPECT_EQ(label->text, "NotAuthenticated, CloudSaveNameNotSet");

    services->signInSucceeds = false;
    panel->Login();
    EXPECT_EQ(label->text, "Login..");
    frames();
    EXPECT_EQ(label->text, "Failed to log in");

    // authenticate now throws inside Login, so no frames are needed. The label showed this same
    // text before, which leaves the log line as the proof that the exception was caught and
    // recorded.
    services->signInThrows = true;
    panel->Login();
    EXPECT_EQ(label->text, "Failed to log in");
    EXPECT_TRUE(rt.log().contains("Ошибка: no valid player name has been chosen"));

    panel->Logout();
    EXPECT_EQ(label->text, "Logged out!");
}

TEST_F(PlayServiceRules, TheCommittedRecordHoldsTheCountAndTimeOfItsOwnSave) {
    services->authenticated = true;
    play->cloudSaveName = "slot";
    panel->Save();
    frames();
    const DateTime now = rt.deviceClock().now();
    const std::string at = now.toStoredText();
    EXPECT_EQ(label->text, "Saving.. : 1 at " + at);
    // Read from the slot, not from cloud->state: a count raised only after the commit would show 1
    // on the label but store 0.
    const auto stored = SaveStateFormat{}.read(services->slots["slot"]);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->SaveCount, 1);
    EXPECT_EQ(stored->LastSaveTime.toStoredText(), at);
}

TEST_F(PlayServiceRules, ALoadTakesTheSlotsRecordOnlyWhenItReadsOne) {
    services->authenticated = true;
    play->cloudSaveName = "slot";
    // Count 7 differs from the 0 of a new slot and the 3 of the stored record, so the state after
    // a load shows where it came from.
    const SaveState held{DateTime::fromCivilOrZero(2026, 1, 2, 3, 4, 5), 7};

    struct Case {
        const char* what;
        SavedGameStatus read;
        std::string bytes;
        SaveState after;
        std::string shown;
    };
    const SaveState stored{DateTime::fromCivilOrZero(2025, 5, 6, 7, 8, 9), 3};
    // Zero bytes mean a new slot and replace the held state with a default one, while bytes that
    // do not read as a record leave it alone and show InternalError, although the services said
    // Success.
    for (const Case& c : {
             Case{"a failed read", SavedGameStatus::TimeoutError, SaveStateFormat{}.write(stored), held,
                  "TimeoutError"},
             Case{"a new slot of zero bytes", SavedGameStatus::Success, "", SaveState{},
                  "Loaded save! : 0 from " + SaveState{}.LastSaveTime.toStoredText()},
             Case{"foreign bytes", SavedGameStatus::Success, "{\"type\":\"System.IO.File\"}", held,
                  "InternalError"},
             Case{"a record", SavedGameStatus::Success, SaveStateFormat{}.write(stored), stored,
                  "Loaded save! : 3 from " + stored.LastSaveTime.toStoredText()},
         }) {
        cloud->state = held;
        services->readStatus = c.read;
        services->slots["slot"] = c.bytes;
        panel->Load();
        frames();
        EXPECT_EQ(cloud->state, c.after) << c.what;
        EXPECT_EQ(label->text, c.shown) << c.what;
    }
}

}  // namespace
}  // namespace tenfold::testing
