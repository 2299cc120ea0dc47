// Scene wiring as data: a layout names components with their references, values and button
// listeners, and the component factory builds them once the scene stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ComponentFactory.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "scenes/LayoutLoader.h"

namespace tenfold {
namespace {

// Writes a JSON layout to a temporary file, lets a scene builder load it and hand its wiring to a
// ComponentFactory, and looks at the components that come out. Gauge has a field for each kind of
// reference and value the factory is told about, and Keeper sits on an object that outlives the
// scene. The tests check the wired result, what becomes of Keeper's reference over scene loads,
// and the exact message for each way of breaking the layout.
class Gauge : public Component {
public:
    // A plain pointer is enough here, as in the two lists below: the label belongs to the same
    // scene as the gauge and is not used after it.
    Label* caption = nullptr;
    Ref<SceneObject> frame;
    std::vector<SceneObject*> marks;
    std::vector<Image*> icons;
    float seconds = 0;
    std::string title;
    std::vector<std::string> tags;
    // Raised by the whenBound hook, so it shows how often the factory has finished wiring this
    // gauge.
    int boundCalls = 0;
    int hits = 0;
    void Hit() { ++hits; }
};

// Survives scene loads and points into the scene.
class Keeper : public Component {
public:
    // A Ref and not a plain pointer, because the gauge goes with its scene while the keeper stays:
    // it then reads null instead of dangling.
    Ref<Gauge> gauge;
};

// The broken-wiring test cuts pieces out of this text by exact match, so a change of spacing or
// field order here has to be made in its cases too. "persistent" creates nothing: it binds the
// Keeper already on the object "Game".
const char* kLayout = R"({"children": [{"name": "Canvas", "children": [
    {"name": "Caption", "label": {}},
    {"name": "Icon", "image": {}},
    {"name": "Meter", "components": [{"type": "Gauge",
        "refs": {"caption": "Canvas/Caption", "frame": "Canvas", "marks": ["Canvas/Caption", "Canvas/Icon"],
                 "icons": ["Canvas/Icon"]},
        "values": {"seconds": {"content": "hitSeconds"}, "title": "Hp", "tags": ["a", "b"]}}]},
    {"name": "Hit", "button": {"onClick": [{"call": "Gauge.Hit", "object": "Canvas/Meter"}, {"hide": "Canvas/Icon"}]}},
    {"name": "Show", "button": {"onClick": [{"show": "Canvas/Icon"}]}}]}],
  "persistent": [{"object": "Game", "bind": [{"type": "Keeper", "refs": {"gauge": "Canvas/Meter"}}]}]})";

class SceneWiringTest : public ::testing::Test {
protected:
    SceneWiringTest() {
        // The names given here are the keys the layout uses under "refs" and "values", and "Hit"
        // is what "Gauge.Hit" in a listener resolves to. The 0 and 10 of "seconds" are its
        // accepted range: 0.45 passes, 11 is refused.
        factory.add<Gauge>("Gauge")
            .component<Label>("caption", &Gauge::caption)
            .object("frame", &Gauge::frame)
            .objects("marks", &Gauge::marks)
            .components<Image>("icons", &Gauge::icons)
            .number("seconds", &Gauge::seconds, 0, 10)
            .text("title", &Gauge::title)
            .texts("tags", &Gauge::tags)
            .whenBound([](Gauge& g) { ++g.boundCalls; })
            .action("Hit", &Gauge::Hit);
        factory.add<Keeper>("Keeper").component<Gauge>("gauge", &Keeper::gauge);
        // The one named number of the content, which is why the message for an unknown name lists
        // just "(hitSeconds)".
        values.numbers["hitSeconds"] = 0.45;
        // The process id keeps test processes running side by side from overwriting each other's
        // layout.
        file = (std::filesystem::temp_directory_path() /
                ("tenfold-wiring-" + std::to_string(::getpid()) + ".json"))
                   .string();
    }
    ~SceneWiringTest() override { std::filesystem::remove(file); }

    // A runtime whose scene 1 is the layout, with a persistent "Game" object holding a Keeper.
    std::unique_ptr<Runtime> start(const std::string& layout) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the builder reads it.
        std::ofstream(file) << layout;
        auto rt = std::make_unique<Runtime>();
        // The object and its Keeper must exist before scene 1 loads, since the layout's
        // "persistent" part looks for both.
        SceneObject& game = rt->createObject("Game");
        game.addComponent<Keeper>();
        rt->dontDestroyOnLoad(game);
        // The builder keeps a pointer to the fixture and reads the file anew at each load of scene
        // 1, so the runtime must not outlive the test that holds it.
        rt->setSceneBuilder([this](Runtime&, int index, SceneObject& root) {
            // loadLayout is evaluated first, as an argument, so the objects stand under the root
            // by the time build resolves paths to them. Any other index leaves the scene empty.
            if (index == 1) factory.build(scenes::loadLayout(file, root), root, values);
        });
        // A ContentError thrown while building comes out of start through this call; the
        // broken-wiring test relies on that.
        rt->loadScene(1);
        return rt;
    }

    ComponentFactory factory;
    WiringValues values;
    std::string file;
};

TEST_F(SceneWiringTest, ComponentsGetTheirReferencesValuesAndListeners) {
    auto rt = start(kLayout);
    Gauge* gauge = rt->find("Canvas/Meter")->getComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->caption, rt->find("Canvas/Caption")->getComponent<Label>());
    EXPECT_EQ(gauge->frame.get(), rt->find("Canvas"));
    EXPECT_EQ(gauge->marks, (std::vector<SceneObject*>{rt->find("Canvas/Caption"), rt->find("Canvas/Icon")}));
    EXPECT_EQ(gauge->icons, std::vector<Image*>{rt->find("Canvas/Icon")->getComponent<Image>()});
    EXPECT_FLOAT_EQ(gauge->seconds, 0.45f);
    EXPECT_EQ(gauge->title, "Hp");
    EXPECT_EQ(gauge->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gauge->boundCalls, 1);

    // One press runs both listeners of the button, the call to Hit and the hiding of the icon.
    ASSERT_TRUE(rt->find("Canvas/Hit")->getComponent<Button>()->press());
    EXPECT_EQ(gauge->hits, 1);
    EXPECT_FALSE(rt->find("Canvas/Icon")->activeSelf());
    ASSERT_TRUE(rt->find("Canvas/Show")->getComponent<Button>()->press());
    EXPECT_TRUE(rt->find("Canvas/Icon")->activeSelf());
}

TEST_F(SceneWiringTest, APersistentReferenceClearsWithItsSceneAndTheNextBuildPointsItAnew) {
    auto rt = start(kLayout);
    Keeper* keeper = rt->find("Game")->getComponent<Keeper>();
    EXPECT_EQ(keeper->gauge.get(), rt->find("Canvas/Meter")->getComponent<Gauge>());

    rt->loadScene(0);  // builds nothing
    // The keeper pointer is still good here because its object was kept by dontDestroyOnLoad; only
    // the reference has been cleared.
    EXPECT_EQ(keeper->gauge.get(), nullptr);
    rt->loadScene(1);
    EXPECT_EQ(keeper->gauge.get(), rt->find("Canvas/Meter")->getComponent<Gauge>());
    // Rules out that the comparison above held merely because both sides were null.
    EXPECT_NE(keeper->gauge.get(), nullptr);
}

TEST_F(SceneWiringTest, ABrokenWiringNamesTheFileTheEntryAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;  // after "<file>: "
    } cases[] = {
        {R"("caption": "Canvas/Caption", )", "",
         "entry 'Canvas/Meter': field 'components.Gauge.refs.caption': expected an object path"},
        {R"("frame": "Canvas",)", R"("frame": "Canvas", "colour": "red",)",
         "entry 'Canvas/Meter': field 'components.Gauge.refs.colour': unknown field"},
        {R"("frame": "Canvas",)", R"("frame": "Canvas/Nope",)",
         "entry 'Canvas/Meter': field 'components.Gauge.refs.frame': no object at 'Canvas/Nope'"},
        {R"("icons": ["Canvas/Icon"])", R"("icons": ["Canvas/Caption"])",
         "entry 'Canvas/Meter': field 'components.Gauge.refs.icons': the object at 'Canvas/Caption' has no "
         "Image"},
        {R"("icons": ["Canvas/Icon"])", R"("icons": "Canvas/Icon")",
         "entry 'Canvas/Meter': field 'components.Gauge.refs.icons': expected a list of object paths"},
        {R"({"content": "hitSeconds"})", "11",
         "entry 'Canvas/Meter': field 'components.Gauge.values.seconds': expected a number from 0 to 10"},
        {R"({"content": "hitSeconds"})", R"({"content": "nope"})",
         "entry 'Canvas/Meter': field 'components.Gauge.values.seconds.content': names no value of the "
         "content "
         "(hitSeconds)"},
        {R"("type": "Gauge")", R"("type": "Gauje")",
         "entry 'Canvas/Meter': field 'components.type': no component type of this name: \"Gauje\""},
        {R"({"name": "Show", )", R"({"name": "Show", "components": "Gauge", )",
         "entry 'Canvas/Show': field 'components': expected a list of components"},
        {R"("Gauge.Hit")", R"("Gauge.Kick")",
         "entry 'Canvas/Hit': field 'button.onClick.call': Gauge has no action \"Kick\""},
        {R"("object": "Canvas/Meter")", R"("object": "Canvas/Icon")",
         "entry 'Canvas/Hit': field 'button.onClick.object': the object at 'Canvas/Icon' has no Gauge"},
        {R"({"show": "Canvas/Icon"})", R"({"show": "Canvas/Icon", "hide": "Canvas/Icon"})",
         "entry 'Canvas/Show': field 'button.onClick.call': expected one of \"call\", \"hide\", \"show\""},
        {R"("object": "Game")", R"("object": "Gone")",
         "entry '(file)': field 'persistent.object': no object at 'Gone'"},
        {R"("refs": {"gauge": "Canvas/Meter"})", R"("refs": {"gauge": "Canvas/Icon"})",
         "entry 'Game': field 'persistent.Keeper.refs.gauge': the object at 'Canvas/Icon' has no Gauge"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so a message comes from one break alone.
        std::string layout = kLayout;
        const auto at = layout.find(c.from);
        // Without this a piece no longer found in the layout would make replace throw, with no
        // hint of which case is stale.
        ASSERT_NE(at, std::string::npos) << c.from;
        layout.replace(at, std::string(c.from).size(), c.to);
        // Stays empty if start does not throw, and the comparison below then fails.
        std::string message;
        try {
            start(layout);
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, file + ": " + c.error) << c.to;
    }
}

}  // namespace
}  // namespace tenfold
