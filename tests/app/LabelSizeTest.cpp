// Every label of every panel reads at 12 px or more at the 540 x 960 reference size and 100 %, in
// English and in Russian, and no two drawn labels of a panel overlap. The sizes are measured as the
// renderer fits them (TextFit.h: wrapped, shrunk a tenth at a time), with the client's own fonts.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FontSet.h"
#include "TextFit.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "devtools/ScenarioRunner.h"
#include "goals/AchievementToast.h"
#include "heroes/HeroInfo.h"
#include "platform/Runtime.h"
#include "platform/ScreenLayout.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::client {
namespace {

constexpr float kSmallest = 12;

// One label as measured: `px` is the size its text settles at after shrinking, and `ink` is the
// area the fitted text covers, which can be smaller than the label's box. `object` is borrowed
// from the scene, so the session has to outlive the result.
struct Measured {
    const SceneObject* object;
    std::string text;
    float px;
    Rect ink;
};

// Climbs the parents starting with `o` itself, so an object counts as inside itself; a null `o`
// gives false.
bool inside(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Whatever carries an image that takes the pointer counts as a panel, whether or not it is active.
bool isPanel(const SceneObject& o) {
    const Image* image = o.getComponent<Image>();
    return image && image->raycastTarget;
}

// The game a player has a while in: heroes hired, a big purse, a hero dead, a level past 105.
std::unique_ptr<GameSession> playedGame(int language) {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.language = language;
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    // The EXPECT above records the failure but does not stop, and a fatal ASSERT cannot be used in
    // a function that returns a value. The null result lets the caller's ASSERT_TRUE end the test.
    if (!session) return nullptr;
    devtools::ScenarioRunner runner(*session);
    runner.output = [](const std::string&) {};
    std::istringstream script(
        "{\"clock\": {\"local\": \"2026-12-23 08:00:00\", \"network\": \"2026-12-23-08-00-00\"}}\n"
        "{\"wait\": 5}\n"
        "{\"set\": {\"purse\": {\"silver\": \"48213456789012\", \"gold\": \"12500\", \"ether\": \"880\", "
        "\"ore\": \"75\", \"entities\": \"987654\", \"entitiesInactive\": \"123456789\"}, "
        "\"fight\": {\"lvl\": 157, \"lvlMax\": 163, \"lvlMob\": 4}, \"simpleHeroes\": 6, "
        "\"heroes\": [{\"slot\": 0, \"lvlNow\": 240}, {\"slot\": 1, \"lvlNow\": 180}, {\"slot\": 2, "
        "\"lvlNow\": 120}, "
        "{\"slot\": 3, \"lvlNow\": 99}, {\"slot\": 4, \"lvlNow\": 60, \"isDead\": true, \"deadCallDown\": "
        "5000}, "
        "{\"slot\": 5, \"lvlNow\": 25}, {\"slot\": 6, \"lvlNow\": 1}]}}\n"
        "{\"wait\": 1}\n");
    // A script that fails is reported, yet the session is still returned, so the labels are
    // measured in whatever state the script reached.
    std::string scriptError;
    EXPECT_TRUE(runner.runStream(script, scriptError)) << scriptError;
    return session;
}

class LabelMeasure {
public:
    // The context must exist before the fonts are built, because the atlas belongs to it. Dear
    // ImGui makes a new context current only when there is none, so keep one LabelMeasure alive at
    // a time.
    explicit LabelMeasure(Runtime& rt) : context_(ImGui::CreateContext()) {
        fonts_.build(1.0f, FontSet::sizesIn(rt));
    }
    ~LabelMeasure() { ImGui::DestroyContext(context_); }

    // Every drawn label inside `root` as the renderer fits it on the reference screen.
    std::vector<Measured> measure(Runtime& rt, const SceneObject& root,
                                  const std::vector<const SceneObject*>& leaveOut = {}) {
        // The layout is built anew on each call, so the rectangles follow whatever was opened,
        // closed or filled since the last one.
        ScreenLayout layout;
        layout.build(rt);
        std::vector<Measured> out;
        for (const ScreenNode& node : layout.nodes()) {
            const Label* label = node.object->getComponent<Label>();
            if (!label || !label->isActive() || label->text.empty() || !inside(node.object, &root)) continue;
            if (node.rect.w <= 1 || node.rect.h <= 1) continue;  // a holder of a value, never drawn
            // Leaving out an object leaves out its whole subtree, which lets a screen be measured
            // without the windows that lie over it.
            if (std::any_of(leaveOut.begin(), leaveOut.end(),
                            [&](const SceneObject* o) { return inside(node.object, o); }))
                continue;
            // Height is judged more strictly than width: a label of 100 x 20 px with 17 px of its
            // height showing is skipped (17 < 18), while one with 60 px of its width showing is
            // still measured.
            const Rect seen = intersect(node.rect, node.clip);
            if (seen.w < node.rect.w * 0.5f || seen.h < node.rect.h * 0.9f) continue;  // scrolled away
            // The text is fitted to the full box, not to the part in view, so clipping does not
            // change the size found.
            const FittedText fit =
                fitText(fonts_, label->text, label->fontSize, label->bold, node.rect.w, node.rect.h);
            out.push_back({node.object, label->text, fit.px, inkOf(fit, node.rect, 1, label->align)});
        }
        return out;
    }

private:
    ImGuiContext* context_;
    FontSet fonts_;
};

// Opens a panel as its button would, with what leads to it, lets it fill its texts and closes it.
class Opened {
public:
    Opened(Runtime& rt, SceneObject& panel) : rt_(rt) {
        // Only the objects that were inactive are remembered, from the panel outwards. The
        // destructor closes just these, and ancestors that were already open stay open.
        for (SceneObject* o = &panel; o; o = o->parent())
            if (!o->activeSelf()) opened_.push_back(o);
        // Walked in reverse, so the outermost ancestor opens first and the panel itself last, when
        // everything above it is already active.
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->setActive(true);
        rt.runFor(0.2);
    }
    ~Opened() {
        for (SceneObject* o : opened_) o->setActive(false);
        rt_.runFor(0.05);
    }

private:
    Runtime& rt_;
    std::vector<SceneObject*> opened_;
};

// Collects depth first, a parent before the panels nested in it, and goes on into panels already
// taken. An excluded name cuts off its whole subtree; closed panels are collected too, since
// Opened can open them.
void collectPanels(SceneObject& o, std::vector<SceneObject*>& out) {
    if (isPanel(o) && o.name() != "Templates") out.push_back(&o);
    for (const auto& child : o.children())
        if (child->name() != "Templates" && child->name() != "Developer" && child->name() != "RowTemplate" &&
            child->name() != "OfferTemplate")
            collectPanels(*child, out);
}

// Rectangles apart from each other give a negative width or height. Sharing up to 1 px is allowed:
// spans 10 to 60 and 59 to 100 share exactly 1 and pass, while 58 to 100 shares 2 and counts if
// the heights also share more than 1.
bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

// Summed over all calls of checkPanel. An empty list of labels passes every check there, so the
// total is what shows that something was really measured.
std::size_t labelsMeasured = 0;

void checkPanel(const char* language, const std::string& name, const std::vector<Measured>& labels) {
    labelsMeasured += labels.size();
    // With shrinking by a tenth at a time, a 14 px label may shrink once, to 12.6, but not twice,
    // to 11.34. The 0.01 absorbs float rounding.
    for (const Measured& m : labels)
        EXPECT_GE(m.px, kSmallest - 0.01f) << language << " " << name << ": " << m.object->path() << " \""
                                           << m.text << "\" settles at " << m.px << " px";
    // Each pair is compared once, by ink and not by box, so boxes may overlap as long as their
    // texts do not.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(overlap(labels[i].ink, labels[j].ink))
                << language << " " << name << ": " << labels[i].object->path() << " \"" << labels[i].text
                << "\" overlaps " << labels[j].object->path() << " \"" << labels[j].text << "\"";
}

// A button as the player presses it.
bool press(Runtime& rt, const std::string& path) {
    // A missing object or one without a Button gives false, so a renamed path fails the caller's
    // ASSERT.
    SceneObject* o = rt.find(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->press();
}

// The panels whose texts change with what they show: every hero's sheet, the hero list's four
// pages at every step, the toast of every achievement, the line of every purse chip.
void checkEveryState(Runtime& rt, LabelMeasure& measure, const char* language) {
    const std::string heroes = "Canvas/Panels/Heroes";
    // A failed ASSERT in this function leaves only this function; the calling test goes on with
    // the next language.
    ASSERT_TRUE(press(rt, "Canvas/Tabs/Heroes"));
    rt.runFor(0.2);
    for (const char* page : {"Silver", "Shards", "Ore", "Paid"}) {
        ASSERT_TRUE(press(rt, heroes + "/PageTabs/" + page));
        for (int step = 0; step < 5; ++step) {
            // The press comes before the measurement, so "step 0" in a message means the state
            // after the first press. The selector is not set back between pages.
            ASSERT_TRUE(press(rt, heroes + "/Step"));
            rt.runFor(0.05);
            checkPanel(language, heroes + " " + page + " step " + std::to_string(step),
                       measure.measure(rt, *rt.find(heroes)));
        }
    }
    ASSERT_TRUE(press(rt, heroes + "/PageTabs/Silver"));
    HeroInfo* sheet = rt.findComponent<HeroInfo>();
    ASSERT_NE(sheet, nullptr);
    // The sheet is opened directly, so each slot in GameInfo can be shown without going through a
    // row's button in the list.
    sheet->object().setActive(true);
    for (std::int32_t slot = 0;
         slot < static_cast<std::int32_t>(gameContext(rt).get<GameInfo>().Heroes.size()); ++slot) {
        sheet->UpdateHeroInfo(slot);
        rt.runFor(0.02);
        checkPanel(language, "the sheet of hero " + std::to_string(slot),
                   measure.measure(rt, sheet->object()));
    }
    sheet->object().setActive(false);
    ASSERT_TRUE(press(rt, heroes + "/Close"));

    AchievementToast* toast = rt.findComponent<AchievementToast>();
    ASSERT_NE(toast, nullptr);
    for (int i = 0; i < 14; ++i) {
        toast->Show(i, 3);
        rt.runFor(0.3);
        checkPanel(language, "the toast of achievement " + std::to_string(i),
                   measure.measure(rt, *rt.find("Canvas/Toasts")));
        // Waits out the toast's time on screen and a little more, so that the next one is not
        // shown while this one is still up.
        rt.runFor(AchievementToast::kShownSeconds + 0.6);
    }
    for (const char* chip : {"EntitiesMainChip", "EntitiesInactiveChip", "EntitieChip"}) {
        ASSERT_TRUE(press(rt, std::string("Canvas/Top/") + chip));
        rt.runFor(0.05);
        checkPanel(language, chip, measure.measure(rt, *rt.find("Canvas/CurrencyHint")));
    }
}

TEST(LabelSizes, EveryLabelOfEveryPanelReadsAtTwelvePixelsInBothLanguages) {
    for (int language : {0, 1}) {
        const char* name = language == 0 ? "English" : "Russian";
        auto session = playedGame(language);
        ASSERT_TRUE(session);
        Runtime& rt = session->runtime();
        LabelMeasure measure(rt);
        SceneObject* canvas = rt.find("Canvas");
        ASSERT_NE(canvas, nullptr);
        std::vector<SceneObject*> panels;
        collectPanels(*canvas, panels);
        // The fight screen without the windows and notes that show over it (each measured on its own).
        std::vector<const SceneObject*> over(panels.begin(), panels.end());
        for (const char* p : {"Canvas/Toasts", "Canvas/Popups", "Canvas/CurrencyHint", "Canvas/Panels"})
            if (const SceneObject* o = rt.find(p)) over.push_back(o);
        checkPanel(name, "the fight", measure.measure(rt, *canvas, over));
        // Guards the loop below, which would pass without checking anything if the collector found
        // no panels.
        EXPECT_GT(panels.size(), 20u);
        for (SceneObject* panel : panels) {
            // The object needs a name: an unnamed temporary would close the panel again before the
            // next line measures it.
            const Opened open(rt, *panel);
            checkPanel(name, panel->path(), measure.measure(rt, *panel));
        }
        checkEveryState(rt, measure, name);
    }
    // The total covers both languages, and a label inside nested panels can count more than once.
    EXPECT_GT(labelsMeasured, 5000u);
}

// The tutorial: its fight, each of its hints shown in turn, the hero list and the welcome.
TEST(LabelSizes, TheTutorialReadsAtTwelvePixelsInBothLanguages) {
    for (int language : {0, 1}) {
        const char* name = language == 0 ? "English" : "Russian";
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.language = language;
        o.startScene = 2;
        std::string error;
        auto session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        Runtime& rt = session->runtime();
        rt.runFor(1.0);
        LabelMeasure measure(rt);
        SceneObject* canvas = rt.find("Canvas");
        SceneObject* hints = rt.find("Canvas/Hints");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(hints, nullptr);
        std::vector<SceneObject*> panels;
        collectPanels(*canvas, panels);
        std::vector<const SceneObject*> over(panels.begin(), panels.end());
        // The hints are left out here because the last loop shows and measures them one at a time.
        over.push_back(hints);
        checkPanel(name, "the tutorial's fight", measure.measure(rt, *canvas, over));
        for (SceneObject* panel : panels) {
            const Opened open(rt, *panel);
            checkPanel(name, panel->path(), measure.measure(rt, *panel));
        }
        for (const auto& hint : hints->children()) {
            // Switches one hint on and all its siblings off, so each is measured as the only one
            // showing.
            for (const auto& other : hints->children()) other->setActive(other == hint);
            rt.runFor(0.05);
            checkPanel(name, hint->path(), measure.measure(rt, *hint));
        }
    }
}

}  // namespace
}  // namespace tenfold::client
