// The panels' helpers: the typewriter's timing, the window manager, the sound switches, the
// safe-area fitting and the web links.
#include <gtest/gtest.h>

#include "navigation/AllWindows.h"
#include "navigation/AudioStat.h"
#include "navigation/PanelHelpers.h"
#include "navigation/TextWriter.h"
#include "navigation/WebLinks.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold::testing {
namespace {

// A story panel: a button two levels above a label that types itself, with its typing sound.
struct StoryPanel {
    // The runtime is declared first because members are built in declaration order and the
    // references below bind to objects and components it creates.
    Runtime rt;
    SceneObject& panel = rt.createObject("Panel");
    SceneObject& box = panel.addChild("Box");
    // The text object starts inactive, so the writer added to it in the constructor has nothing to
    // type until show() activates it.
    SceneObject& text = box.addChild("Text", false);
    Button& close = panel.addComponent<Button>();
    Label& label = text.addComponent<Label>();
    AudioSource& sound = text.addComponent<AudioSource>();
    TextWriter* writer = nullptr;

    // The words go into the label before the writer joins the same object. The button is switched
    // off first, so a test that finds it interactable later knows the writer did that.
    explicit StoryPanel(std::string words) {
        close.interactable = false;
        label.text = std::move(words);
        writer = &text.addComponent<TextWriter>();
    }
    void show() { text.setActive(true); }
    void frames(double seconds, double fps = 60) { rt.runFor(seconds, fps); }
};

// At about 0.05 s a character, twenty characters need 1 s after the 0.1 s delay. The checks fall
// at 0.1 s (nothing typed), 0.6 s (between 6 and 19 characters) and 1.15 s (just past the expected
// end at 1.1 s).
TEST(TextWriter, TwentyCharactersTakeAboutASecondThenTheButtonWakesAndTheSoundStops) {
    StoryPanel story("Twenty characters!!!");
    story.show();
    story.frames(0.1);
    EXPECT_EQ(story.label.text, "") << "typing starts 0.1 s after the panel shows";
    story.frames(0.5);
    EXPECT_GT(story.label.text.size(), 5u);
    EXPECT_LT(story.label.text.size(), 20u);
    EXPECT_FALSE(story.close.interactable);
    EXPECT_GT(story.sound.playRequests, 0) << "the typing sound started with the first job";
    story.frames(0.55);
    EXPECT_EQ(story.label.text, "Twenty characters!!!");
    EXPECT_TRUE(story.close.interactable);
    // The count was above 0 while typing ran; stopping the sound brings it back to 0, so 0 here
    // means stopped, not that it was silent throughout.
    EXPECT_EQ(story.sound.playRequests, 0);
    EXPECT_TRUE(story.writer->textWriterSingleList.empty());
}

// Drives one job by hand, without a runtime, so that each time step is exact. Update returns true
// once the job has finished, and its second argument says whether the pointer is held.
TEST(TextWriter, ALongFrameRevealsSeveralCharactersAndHoldingShowsTheWhole) {
    Label label;
    TextWriterSingle job(&label, "abcdefghij", 0.05f);
    // The first character is due at once and the others every 0.05 s, so 0.16 s covers the steps
    // at 0, 0.05, 0.10 and 0.15: four letters, with 0.04 s left until the fifth.
    EXPECT_FALSE(job.Update(0.16f, false));
    EXPECT_EQ(label.text, "abcd");
    // 0.01 s leaves 0.03 s of the wait, so no step is reached and holding changes nothing yet. The
    // next call, of 0.05 s, crosses it.
    EXPECT_FALSE(job.Update(0.01f, true));
    EXPECT_EQ(label.text, "abcd") << "the pointer counts at the next character's step";
    EXPECT_FALSE(job.Update(0.05f, true));
    EXPECT_EQ(label.text, "abcdefghij") << "held: the whole text at once";
    EXPECT_TRUE(job.Update(0.05f, false)) << "done at the first step after the release";
    TextWriterSingle cyrillic(&label, "Привет", 0.05f);
    // 0.09 s covers the steps at 0 and 0.05, so two letters. Each takes two bytes in UTF-8;
    // cutting by bytes would show one letter here, and half a letter after an odd count.
    cyrillic.Update(0.09f, false);
    EXPECT_EQ(label.text, "Пр") << "a character is a letter, not a byte";
}

// With no characters to reveal, the job must still end and wake the button, or the panel could not
// be closed. 0.15 s is just past the 0.1 s delay.
TEST(TextWriter, AnEmptyTextFinishesAtOnce) {
    StoryPanel story("");
    story.show();
    story.frames(0.15);
    EXPECT_TRUE(story.close.interactable);
    EXPECT_TRUE(story.writer->textWriterSingleList.empty());
}

// Closing at 0.5 s leaves part of the text in the label. The next showing has to type from the
// full text rather than from that remainder; forty characters need about 2.1 s, well within the 3
// s given.
TEST(TextWriter, APanelClosedMidTypingTypesTheWholeTextAndItsSoundAgain) {
    StoryPanel story("A story of forty characters, more or so.");
    story.show();
    story.frames(0.5);
    story.text.setActive(false);
    story.sound.playRequests = 0;
    story.show();
    story.frames(3);
    EXPECT_EQ(story.label.text, "A story of forty characters, more or so.");
    story.text.setActive(false);
    story.sound.playRequests = 0;
    story.show();
    // 0.3 s is past the starting delay but far from the end of the text. After the end the count
    // would be 0 again and prove nothing.
    story.frames(0.3);
    EXPECT_GT(story.sound.playRequests, 0) << "the sound plays at every showing";
}

// LeaveOnlyWithId closes the windows with other ids and leaves the boss room unless an attempt is
// running. It does not open the window of the given id, which is why window 2, inactive from the
// start, is still inactive after its own call.
TEST(AllWindows, OneWindowStaysAndABossAttemptKeepsItsRoom) {
    Runtime rt;
    AllWindows& windows = rt.createObject("Windows").addComponent<AllWindows>();
    std::vector<SceneObject*> list;
    for (int id = 0; id < 3; ++id) {
        SceneObject& w = rt.createObject("W" + std::to_string(id));
        w.addComponent<WindowStat>().windowId = id;
        list.push_back(&w);
    }
    windows.windows = list;
    list[2]->setActive(false);
    // The callbacks below capture these by reference, so changing `attempt` later changes the
    // answer the manager gets on its next call.
    bool bossRoom = true, attempt = true;
    int leftRoom = 0;
    windows.bossRoomShown = [&] { return bossRoom; };
    windows.attemptRunning = [&] { return attempt; };
    windows.OpenEnemyRoom = [&] { ++leftRoom; };

    windows.LeaveOnlyWithId(1);
    EXPECT_FALSE(list[0]->activeSelf());
    EXPECT_TRUE(list[1]->activeSelf()) << "the window of the id keeps its state";
    EXPECT_FALSE(list[2]->activeSelf());
    EXPECT_EQ(windows.windowNowId, 1);
    EXPECT_EQ(leftRoom, 0) << "a paid attempt runs: the window opens over the boss room";
    attempt = false;
    windows.LeaveOnlyWithId(2);
    EXPECT_EQ(leftRoom, 1);
    EXPECT_FALSE(list[2]->activeSelf());
    windows.CloseAllWindows();
    for (SceneObject* w : list) EXPECT_FALSE(w->activeSelf());
}

// Two toggles and the component that links them to the mixer and the stored settings. start() is
// separate from construction so that a test can put stored values in place first, as a previous
// run would have left them.
struct SoundSwitches {
    Runtime rt;
    Toggle& effects = rt.createObject("Effects").addComponent<Toggle>();
    Toggle& music = rt.createObject("Music").addComponent<Toggle>();
    AudioStat* stat = nullptr;
    void start() {
        SceneObject& o = rt.createObject("Sound");
        stat = &o.addComponent<AudioStat>();
        // Both toggles have to be attached before Apply, which brings them and the mixer groups in
        // line with the stored settings.
        stat->audioToggle = &effects;
        stat->musicToggle = &music;
        stat->Apply();
        rt.runFor(0.1, 60);
    }
    float db(const char* group) {
        // 99 is neither of the expected levels, 0 and -80, so a lookup that writes nothing fails
        // the comparison.
        float v = 99;
        rt.mixer().getFloat(group, v);
        return v;
    }
};

TEST(AudioStat, BothPlayAtFirstAndASwitchedOffChannelStaysOffAtTheNextStart) {
    SoundSwitches s;
    s.start();
    EXPECT_EQ(s.db("Effects"), 0.0f);
    EXPECT_EQ(s.db("Music"), 0.0f);
    EXPECT_TRUE(s.effects.isOn);
    ASSERT_TRUE(s.effects.set(false));
    EXPECT_EQ(s.db("Effects"), -80.0f);
    // The fallback of 9 differs from both stored values, so reading 0 proves that the switch was
    // written rather than missing.
    EXPECT_EQ(s.rt.prefs().getInt("audioToggle", 9), 0);
    EXPECT_EQ(s.db("Music"), 0.0f);

    // A second runtime has preferences of its own, so the stored 0 is written by hand before
    // start() to stand for the earlier run.
    SoundSwitches next;
    next.rt.prefs().setInt("audioToggle", 0);
    next.start();
    EXPECT_FALSE(next.effects.isOn);
    EXPECT_EQ(next.db("Effects"), -80.0f) << "setting the toggle at start inverts nothing";
    // If setting the toggle at start were handled as a press, the stored 0 would flip to 1 and the
    // sound would come back on.
    EXPECT_EQ(next.rt.prefs().getInt("audioToggle", 9), 0);
    // Music is on by default with nothing stored, so it goes off and on again to make the switch
    // write its 1.
    ASSERT_TRUE(next.music.set(false));
    ASSERT_TRUE(next.music.set(true));
    EXPECT_EQ(next.db("Music"), 0.0f);
    EXPECT_EQ(next.rt.prefs().getInt("musicToggle", 9), 1);
}

// The panel's rectangle is the safe area scaled from screen pixels to the parent's units. While
// the screen size is 0 the rectangle stays as it was, and the fitting is tried again on later
// frames.
TEST(SafeAreaFilter, WaitsForTheScreenSizeAndRefitsWhenTheDeviceTurns) {
    Runtime rt;
    rt.screen().width = 0;
    rt.screen().height = 0;
    SceneObject& parent = rt.createObject("Canvas");
    parent.rect = {0, 0, 540, 960};
    SceneObject& panel = parent.addChild("Safe");
    panel.rect = {1, 2, 3, 4};
    panel.addComponent<SafeAreaFilter>();
    rt.runFor(0.05, 60);
    EXPECT_EQ(panel.rect.w, 3) << "no division by a size of 0";
    rt.screen().width = 1080;
    rt.screen().height = 1920;
    rt.screen().safeArea = {0, 60, 1080, 1800};
    rt.runFor(0.05, 60);
    // The parent is 960 high for 1920 pixels, half the scale: an offset of 60 becomes 30 and a
    // height of 1800 becomes 900.
    EXPECT_FLOAT_EQ(panel.rect.y, 30);
    EXPECT_FLOAT_EQ(panel.rect.h, 900);
    rt.screen().orientation = Screen::Orientation::Landscape;
    rt.screen().width = 1920;
    rt.screen().height = 1080;
    rt.screen().safeArea = {96, 0, 1728, 1080};
    // One frame is enough for the refit after the turn. The offset of 96 out of 1920 pixels, on a
    // parent 540 wide, gives 96 / 1920 * 540 = 27.
    rt.runFor(1.0 / 60, 60);
    EXPECT_FLOAT_EQ(panel.rect.x, 27);
}

TEST(PanelSwitches, TabsCheckmarksAndTheTwoTogglingHelpers) {
    Runtime rt;
    PageSwitch& pages = rt.createObject("Pages").addComponent<PageSwitch>();
    std::vector<Image*> tabs;
    for (int i = 0; i < 3; ++i) {
        SceneObject& tab = rt.createObject("Tab" + std::to_string(i));
        tabs.push_back(&tab.addComponent<Image>());
        pages._pageButtons.push_back(&tab.addComponent<Button>());
    }
    // Binding comes after the button list is filled, since it connects the buttons in that list to
    // their page.
    pages.bindTabs();
    ASSERT_TRUE(pages._pageButtons[2]->press());
    EXPECT_EQ(tabs[2]->picture, pages._activeSprite);
    EXPECT_EQ(tabs[0]->picture, pages._pasiveSprite);

    ChooseRaceText& races = rt.createObject("Races").addComponent<ChooseRaceText>();
    for (int i = 0; i < 3; ++i) races.CheckmarkTexts.push_back(&rt.createObject("Race" + std::to_string(i)));
    Button& send = rt.createObject("Send").addComponent<Button>();
    send.interactable = false;
    races.SendButton = &send;
    // Choosing a race shows the checkmark of that index, hides the others and wakes the send
    // button, which stays off until a choice is made.
    races.CheckmarkTextDisplay(1);
    EXPECT_FALSE(races.CheckmarkTexts[0]->activeSelf());
    EXPECT_TRUE(races.CheckmarkTexts[1]->activeSelf());
    EXPECT_TRUE(send.interactable);

    SceneObject& animated = rt.createObject("Animated");
    Animator& animator = animated.addComponent<Animator>();
    AnimStatChanger& anim = animated.addComponent<AnimStatChanger>();
    // The panel starts hidden. The first call turns the boolean from false to true and leaves it
    // hidden; the second turns it back to false and shows it.
    anim.panel = &rt.createObject("Panel", nullptr, false);
    anim.ChangeAnimStat("Open");
    EXPECT_TRUE(animator.getBool("Open"));
    EXPECT_FALSE(anim.panel->activeSelf()) << "the panel shows while the boolean is false";
    anim.ChangeAnimStat("Open");
    EXPECT_TRUE(anim.panel->activeSelf());

    SceneObject& switcher = rt.createObject("Switcher");
    Toggle& toggle = switcher.addComponent<Toggle>();
    ObjectStatChanger& changer = switcher.addComponent<ObjectStatChanger>();
    SceneObject& target = rt.createObject("Target", nullptr, false);
    changer._isActive = &rt.createObject("Open panel");
    // While the panel in `_isActive` is open, a call just closes it and leaves the target alone.
    // It takes a second call to open the target, and the toggle on the same object ends up on.
    changer.ChangeObjectStat(&target);
    EXPECT_FALSE(changer._isActive->activeSelf()) << "an open panel closes first";
    EXPECT_FALSE(target.activeSelf());
    changer.ChangeObjectStat(&target);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_TRUE(toggle.isOn);
}

// An accepted address has an http or https scheme and a host, with an optional port and path.
TEST(WebLinks, OnlyAnAuthoredWebAddressGoesToTheBrowser) {
    for (const char* good : {"https://discord.gg/tenfold", "http://127.0.0.1:8765/"})
        EXPECT_TRUE(IsWebAddress(good)) << good;
    // The refused ones are empty text, other schemes, a missing host, spaces, quotes, shell
    // syntax, a line break, and a leading dash in the text or in the host.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b",
                            "https://x/$(reboot)\n", "--help", "https://-x", "ftp://host/", "https://x/'"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
    Runtime rt;
    OpenInBrowser(rt, "file:///etc/passwd");
    OpenInBrowser(rt, "https://discord.gg/tenfold");
    // Comparing the whole list shows that the refused address did not reach the browser, and not
    // just that the good one did.
    EXPECT_EQ(rt.app().openedUrls(), std::vector<std::string>{"https://discord.gg/tenfold"});
    EXPECT_TRUE(rt.log().contains("refused"));
}

}  // namespace
}  // namespace tenfold::testing
