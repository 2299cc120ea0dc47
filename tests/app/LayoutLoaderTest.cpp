/*
 * Checks how a JSON layout becomes a tree of scene objects, and which message a wrong layout
 * produces. The fixture tests write small layouts into a scratch folder, load them through
 * scenes::loadLayout under a Runtime's scene root, then either look objects up by slash-separated
 * path or compare the text of the ContentError. The last test loads the main layout from the
 * source folder instead and checks its paths, components, clips and starting visibility. Every
 * lookup depends on a load that finished first.
 */
#include "scenes/LayoutLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so dir and rt start afresh every time.
// Within one test, all errorOf calls share them.
class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name goes into the folder name, so different tests of this fixture can
        // run in parallel processes without overwriting each other's main.json.
        dir = fs::temp_directory_path() /
              ("tenfold-layout-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run killed before TearDown leaves its folder behind. Clearing it first keeps old files
        // out of this run, and remove_all accepts a path that does not exist.
        fs::remove_all(dir);
        // Creates dir and panels in one call. The stream in write() creates files but no folders,
        // so names such as "panels/shop.json" need this.
        fs::create_directories(dir / "panels");
    }
    // Runs even when an ASSERT has ended the test body early, so failed tests clean up too.
    void TearDown() override { fs::remove_all(dir); }

    // Returns the full path because the loader's messages begin with it and the tests build their
    // expected texts from it. The name may include the panels subfolder, and writing the same name
    // again replaces the old text.
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a load can open it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // The message of the ContentError thrown while loading, or "" when the file loads.
    std::string errorOf(const std::string& file) {
        // Only ContentError counts as an expected failure. An exception of another type leaves
        // this function and fails the test.
        try {
            scenes::loadLayout(file, rt.sceneRoot());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir;
    // Everything errorOf loads goes under this one scene root, which is why a test can call
    // rt.find after it.
    Runtime rt;
};

TEST_F(LayoutLoaderTest, BuildsObjectsWithRectsFlagsAndWidgets) {
    const auto file = write("main.json", R"({"children": [
      {"name": "Canvas", "rect": [0, 0, 540, 960], "children": [
        {"name": "HpBar", "rect": [70, 86, 400, 32],
         "slider": {"value": 0.5, "fillColor": "#FF000080"},
         "children": [{"name": "HpText", "label": {"text": "10", "size": 20, "align": "left", "bold": true}}]},
        {"name": "Icon", "rect": [1, 2, 3, 4], "active": false,
         "image": {"picture": "icon/gold", "color": "#102030", "fill": 0.25, "fillMethod": "radial", "raycast": true}},
        {"name": "Amount", "button": {"interactable": false}, "toggle": {"isOn": true},
         "input": {"text": "5", "placeholder": "n", "content": "integer", "limit": 3}},
        {"name": "Mob", "enemy": {"model": "enemy/slime", "clip": "Idle",
                                  "clips": {"Idle": {"length": 1.2, "loop": true}, "Death": {"length": 0.6}}},
         "audio": {"clip": "tap", "group": "Music", "loop": true}, "animator": {}, "scroll": {"spacing": 4}}
      ]}]})");
    // ASSERT rather than EXPECT: a failed load stops here and prints the loader's message, instead
    // of running on to use null pointers below.
    ASSERT_EQ(errorOf(file), "");

    SceneObject* bar = rt.find("Canvas/HpBar");
    ASSERT_NE(bar, nullptr);
    // The rect list is x, y, width, height, so [70, 86, 400, 32] gives x 70 and h 32.
    EXPECT_EQ(bar->rect.x, 70);
    EXPECT_EQ(bar->rect.h, 32);
    EXPECT_FLOAT_EQ(bar->getComponent<Slider>()->value, 0.5f);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, and 128 / 255 is about 0.502,
    // not exactly 0.5.
    EXPECT_FLOAT_EQ(bar->getComponent<Slider>()->fillColor.a, 128 / 255.0f);
    // A child without a rect fills its parent.
    SceneObject* text = rt.find("Canvas/HpBar/HpText");
    EXPECT_EQ(text->rect.w, 400);
    EXPECT_EQ(text->rect.h, 32);
    auto* label = text->getComponent<Label>();
    EXPECT_EQ(label->text, "10");
    EXPECT_EQ(label->align, TextAlign::Left);
    EXPECT_TRUE(label->bold);

    SceneObject* icon = rt.find("Canvas/Icon");
    // The lookup above succeeded although Icon is inactive, so rt.find does not skip hidden
    // objects.
    EXPECT_FALSE(icon->activeSelf());
    auto* image = icon->getComponent<Image>();
    EXPECT_EQ(image->picture, "icon/gold");
    // The names cross over here: the layout's "fillMethod" ends up in Image::fill, while its
    // "fill" number ends up in fillAmount.
    EXPECT_EQ(image->fill, Image::Fill::Radial);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_TRUE(image->raycastTarget);

    SceneObject* amount = rt.find("Canvas/Amount");
    EXPECT_FALSE(amount->getComponent<Button>()->interactable);
    EXPECT_TRUE(amount->getComponent<Toggle>()->isOn);
    auto* input = amount->getComponent<InputField>();
    EXPECT_EQ(input->content, InputField::Content::Integer);
    EXPECT_EQ(input->characterLimit, 3);

    SceneObject* mob = rt.find("Canvas/Mob");
    auto* enemy = mob->getComponent<EnemyAnimation>();
    EXPECT_EQ(enemy->model, "enemy/slime");
    // Nothing has been played in this test, so the name comes from the layout's "clip" entry
    // alone.
    EXPECT_EQ(enemy->lastClip(), "Idle");
    EXPECT_TRUE(enemy->clips.at("Idle").loop);
    // Death has no "loop" key, so this pins the default to false.
    EXPECT_FALSE(enemy->clips.at("Death").loop);
    // Compared as a double: 0.6 stored through a float would become about 0.60000002 and fail.
    EXPECT_DOUBLE_EQ(enemy->clips.at("Death").length, 0.6);
    EXPECT_EQ(mob->getComponent<AudioSource>()->group, "Music");
    // An empty "animator": {} is enough to add the component.
    EXPECT_NE(mob->getComponent<Animator>(), nullptr);
    EXPECT_FLOAT_EQ(mob->getComponent<ScrollView>()->spacing, 4);
}

TEST_F(LayoutLoaderTest, IncludeAppendsTheChildrenOfAnotherFileAfterOwnChildren) {
    write("panels/heroes.json", R"({"children": [{"name": "Heroes", "rect": [0, 300, 540, 460],
        "children": [{"name": "Title", "label": {"text": "Heroes"}}]}]})");
    write("panels/shop.json", R"({"children": [{"name": "Shop"}]})");
    // Own comes from "children" and the other two from "include", in list order. Paths are given
    // relative to the folder that holds main.json.
    const auto file = write("main.json", R"({"children": [{"name": "Panels", "rect": [0, 110, 540, 760],
        "children": [{"name": "Own"}], "include": ["panels/heroes.json", "panels/shop.json"]}]})");
    ASSERT_EQ(errorOf(file), "");
    SceneObject* panels = rt.find("Panels");
    // Stops the test on a wrong count, so the indexes 0 to 2 below stay in range.
    ASSERT_EQ(panels->children().size(), 3u);
    EXPECT_EQ(panels->children()[0]->name(), "Own");
    EXPECT_EQ(panels->children()[1]->name(), "Heroes");
    EXPECT_EQ(panels->children()[2]->name(), "Shop");
    // The included file adds no level of its own: its top-level children hang directly under
    // Panels, and nested ones keep their place below them.
    EXPECT_EQ(rt.find("Panels/Heroes/Title")->getComponent<Label>()->text, "Heroes");
    EXPECT_EQ(rt.find("Panels/Shop")->rect.w, 540);  // fills the including object
}

// Each row holds one mistake and the exact message it must give, so rewording a loader message
// means changing its row here.
TEST_F(LayoutLoaderTest, BrokenContentNamesTheFileTheEntryAndTheField) {
    struct Case {
        const char* layout;
        const char* message;  // after "<file>: "
    };
    // The entry is the object's path from the root, such as 'Canvas/HpBar', with '?' standing for
    // a missing name and '(file)' for the top level of the file. The field is a dotted path inside
    // that entry, down to map keys: a clip without a length is reported as
    // 'enemy.clips.Idle.length'. A field of the wrong type, a value out of range and an unknown
    // key each have their own wording.
    const Case cases[] = {
        {R"({"children": [{"name": "Canvas", "children": [{"name": "HpBar", "rect": [1, 2, 3]}]}]})",
         "entry 'Canvas/HpBar': field 'rect': expected 4 numbers"},
        {R"({"children": [{"name": "A", "rect": [0, 0, -5, 10]}]})",
         "entry 'A': field 'rect': width and height must not be negative"},
        {R"({"children": [{"name": "A", "lable": {}}]})", "entry 'A': field 'lable': unknown field"},
        {R"({"children": [{"name": "A", "label": {"text": "x", "colour": "#fff"}}]})",
         "entry 'A': field 'label.colour': unknown field"},
        {R"({"children": [{"name": "A", "label": {"color": "red"}}]})",
         "entry 'A': field 'label.color': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"children": [{"name": "A", "label": {"align": "middle"}}]})",
         "entry 'A': field 'label.align': expected one of \"left\", \"center\", \"right\""},
        {R"({"children": [{"name": "A", "image": {"fill": 2}}]})",
         "entry 'A': field 'image.fill': expected a number from 0 to 1"},
        {R"({"children": [{"name": "A", "active": 1}]})",
         "entry 'A': field 'active': expected true or false"},
        {R"({"children": [{"rect": [0, 0, 1, 1]}]})", "entry '?': field 'name': expected a non-empty text"},
        {R"({"children": [{"name": "A/B"}]})", "entry 'A/B': field 'name': must not contain '/'"},
        {R"({"children": [{"name": "A"}, {"name": "A"}]})",
         "entry 'A': field 'name': another object of the same parent has this name"},
        {R"({"children": [{"name": "M", "enemy": {"model": "enemy/bat", "clips": {"Idle": {"loop": true}}}}]})",
         "entry 'M': field 'enemy.clips.Idle.length': expected a number"},
        {R"({"children": [{"name": "M", "enemy": {"model": "enemy/bat", "clip": "Run",
                                                   "clips": {"Idle": {"length": 1}}}}]})",
         "entry 'M': field 'enemy.clip': names no clip of this enemy"},
        {R"({"children": [{"name": "A", "children": {"name": "B"}}]})",
         "entry 'A': field 'children': expected a list of objects"},
        {R"({"objects": []})", "entry '(file)': field 'objects': unknown field"},
        {R"({"children": [], "persistent": {"object": "Game"}})",
         "entry '(file)': field 'persistent': expected a list"},
        {R"({"children": [{"name": "A", "button": {"onClick": {"hide": "A"}}}]})",
         "entry 'A': field 'button.onClick': expected a list of listeners"},
    };
    for (const Case& c : cases) {
        // A new runtime for each row, so nothing built by an earlier row is in the root when the
        // next loads. Many rows use the name A, and sibling names must be unique. This is also why
        // errorOf, which loads into the shared rt, is not used.
        Runtime fresh;
        const auto file = write("broken.json", c.layout);
        // Stays empty if the layout loads without an error. The comparison then fails, because
        // every expected text starts with the file path.
        std::string message;
        try {
            scenes::loadLayout(file, fresh.sceneRoot());
        } catch (const ContentError& e) {
            message = e.what();
        }
        // EXPECT lets the remaining rows run after a mismatch, and the printed layout tells which
        // row failed.
        EXPECT_EQ(message, file + ": " + c.message) << c.layout;
    }
}

TEST_F(LayoutLoaderTest, UnreadableFilesAndIncludeCyclesStopTheLoad) {
    EXPECT_EQ(errorOf((dir / "missing.json").string()), (dir / "missing.json").string() + ": cannot be read");

    const auto bad = write("bad.json", "{\"children\": [");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this prefix. Whatever follows the prefix is not compared.
    EXPECT_EQ(errorOf(bad).rfind(bad + ": not valid JSON", 0), 0u) << errorOf(bad);

    // The chain is loop.json, panels/again.json, loop.json. The second include says "loop.json"
    // although it stands in the panels folder, so include paths count from the first file's
    // folder, not from the including file's. Here "include" is a single text, while the test above
    // passes a list.
    const auto loop = write("loop.json", R"({"children": [{"name": "A", "include": "panels/again.json"}]})");
    write("panels/again.json", R"({"children": [{"name": "B", "include": "loop.json"}]})");
    // The message names the file that was reached twice, not the one holding the include that
    // closes the circle, and it has no entry part.
    EXPECT_EQ(errorOf(loop), loop + ": included from itself");

    // An error inside an included file names that file and the full path of the entry.
    const auto host =
        write("host.json", R"({"children": [{"name": "Panels", "include": "panels/broken.json"}]})");
    const auto panel = write("panels/broken.json", R"({"children": [{"name": "Shop", "rect": "wide"}]})");
    // Panels comes from host.json and Shop from the included file, joined into one path. A text
    // instead of a list gets the same message as a list of the wrong length.
    EXPECT_EQ(errorOf(host), (dir / "panels/broken.json").string() +
                                 ": entry 'Panels/Shop': field 'rect': expected 4 numbers");
    (void)panel;

    // Only the scene's own file points the persistent objects at it.
    const auto outer =
        write("outer.json", R"({"children": [{"name": "Outer", "include": "panels/p.json"}]})");
    // Even an empty list is refused in an included file. The error names the including object,
    // 'Outer', where a top file would give '(file)'.
    write("panels/p.json", R"({"children": [], "persistent": []})");
    EXPECT_EQ(errorOf(outer),
              (dir / "panels/p.json").string() + ": entry 'Outer': field 'persistent': unknown field");
}

// The main layout's components refer to the game's objects by these paths; the layout must have them.
TEST(MainLayoutTest, HasEveryObjectTheGameAttachesTo) {
    Runtime rt;
    // Not wrapped in a try block: a ContentError from the main layout fails the test and shows its
    // message.
    scenes::loadLayout(std::string(TENFOLD_SOURCE_DIR) + "/content/scenes/main.json", rt.sceneRoot());
    std::vector<std::string> paths = {"Canvas",
                                      "Canvas/Background",
                                      "Canvas/Background/Transition",
                                      "Canvas/Top/Dps",
                                      "Canvas/Top/Dpc",
                                      "Canvas/Fight/Level",
                                      "Canvas/Fight/Mob",
                                      "Canvas/Fight/EnemyIcon",
                                      "Canvas/Fight/HpBar",
                                      "Canvas/Fight/HpBar/HpText",
                                      "Canvas/Fight/TimeBar",
                                      "Canvas/Fight/Protect",
                                      "Canvas/Fight/Enemies/Boss",
                                      "Canvas/Fight/TapArea",
                                      "Canvas/Fight/Effects",
                                      "Canvas/Fight/ElevationInfo/Close",
                                      "Canvas/Fight/ElevationInfo2/Close",
                                      "Canvas/Panels/Heroes/Title",
                                      "Canvas/Panels/Heroes/Close",
                                      "Canvas/Panels/Heroes/Pages/Silver/List",
                                      "Canvas/OfflinePanel/Kills",
                                      "Canvas/OfflinePanel/Levels",
                                      "Canvas/OfflinePanel/Silver",
                                      "Canvas/OfflinePanel/Title",
                                      "Canvas/OfflinePanel/Close",
                                      "Canvas/Popups/PopupTemplate/Name",
                                      "Canvas/Popups/PopupTemplate/Icon",
                                      "Canvas/Templates/EffectAttack",
                                      "Canvas/Templates/EffectCrit",
                                      "Canvas/WaitScreen",
                                      "Canvas/UpdateWindow/Update",
                                      "Canvas/UpdateWindow/Close",
                                      "Canvas/NoInternetWindow"};
    for (const char* n : {"Gold", "Ore", "Silver", "Entitie", "Ether", "EntitiesMain", "Entities",
                          "EntitiesInactive", "EntitiesInactiveEv"})
        paths.push_back(std::string("Canvas/Top/") + n);
    // Mobs count from 1 to 4, while the skills below count from 0 to 7.
    for (int i = 1; i <= 4; ++i) paths.push_back("Canvas/Fight/Enemies/Mob" + std::to_string(i));
    for (int i = 0; i < 8; ++i) paths.push_back("Canvas/Skills/Skill" + std::to_string(i));
    for (const char* n : {"Heroes", "Skills", "Artifacts", "Quests", "Boss", "Shop", "Map", "Settings"})
        paths.push_back(std::string("Canvas/Tabs/") + n);
    // EXPECT reports every missing path in one run instead of stopping at the first.
    for (const auto& p : paths) EXPECT_NE(rt.find(p), nullptr) << p;

    EXPECT_NE(rt.find("Canvas/Background/Transition")->getComponent<Animator>(), nullptr);
    EXPECT_NE(rt.find("Canvas/Fight/TapArea")->getComponent<Button>(), nullptr);
    EXPECT_NE(rt.find("Canvas/Fight/HpBar")->getComponent<Slider>(), nullptr);
    EXPECT_NE(rt.find("Canvas/Panels/Heroes/Pages/Silver/List")->getComponent<ScrollView>(), nullptr);
    // One boss model and ordinary models with the clips the fight plays; only the first one stands.
    auto* boss = rt.find("Canvas/Fight/Enemies/Boss")->getComponent<EnemyAnimation>();
    // count() reports a missing clip by name, where at() would throw. Clip names are
    // case-sensitive keys: the boss has "damage", the mobs "Damage".
    for (const char* clip : {"stop2", "damage", "dead"}) EXPECT_TRUE(boss->clips.count(clip)) << clip;
    EXPECT_TRUE(boss->clips.at("stop2").loop);
    for (int i = 1; i <= 4; ++i) {
        SceneObject* mob = rt.find("Canvas/Fight/Enemies/Mob" + std::to_string(i));
        auto* anim = mob->getComponent<EnemyAnimation>();
        for (const char* clip : {"Idle", "Damage", "Death", "Rise"})
            EXPECT_TRUE(anim->clips.count(clip)) << clip;
        EXPECT_TRUE(anim->clips.at("Idle").loop);
        EXPECT_EQ(mob->activeSelf(), i == 1);
    }
    EXPECT_FALSE(rt.find("Canvas/Fight/Enemies/Boss")->activeSelf());
    // Each of these must carry the inactive flag itself, as activeSelf is asked on the object
    // named. The path list above also reaches below hidden objects, for example to
    // ElevationInfo/Close.
    for (const char* hidden : {"Canvas/Fight/TimeBar", "Canvas/Fight/Protect", "Canvas/Fight/ElevationInfo",
                               "Canvas/Panels/Heroes", "Canvas/OfflinePanel", "Canvas/Popups/PopupTemplate",
                               "Canvas/Templates/EffectAttack", "Canvas/WaitScreen", "Canvas/UpdateWindow",
                               "Canvas/NoInternetWindow"})
        EXPECT_FALSE(rt.find(hidden)->activeSelf()) << hidden;
}

}  // namespace
}  // namespace tenfold
