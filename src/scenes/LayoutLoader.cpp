/*
 * Turns JSON layout files into a tree of scene objects with their widgets. The walk is depth
 * first: loadFile reads a file, buildObject makes one object and its widgets, and its children and
 * included files are then built beneath it. Components, button listeners and persistent entries
 * are not resolved here: their JSON is collected with the file and entry it came from, and handed
 * to the caller once the tree stands. Keys are checked against fixed lists, so a misspelt one is
 * reported instead of ignored.
 */
#include "scenes/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "admin/DeveloperPanels.h"
#include "core/ContentReader.h"
#include "localization/LocalizedText.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::scenes {
namespace {

using nlohmann::json;

// The limits are checked on the number as read, before it is narrowed to float.
float numberF(const ContentEntry& e, const char* key, float fallback, float lo, float hi) {
    return static_cast<float>(e.numberOr(key, fallback, lo, hi));
}

// Only a missing key gives the fallback; a value that is not a text, or not a colour, is an error.
Color color(const ContentEntry& e, const char* key, Color fallback) {
    const json* f = e.find(key);
    if (!f) return fallback;
    auto c = f->is_string() ? Color::fromHex(f->get<std::string>()) : std::nullopt;
    if (!c) e.fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *c;
}

// Serves one load: the stack of open files and the wiring build up during the walk, and takeWiring
// moves the result out at the end.
class LayoutBuilder {
public:
    explicit LayoutBuilder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Objects nest at most this deep, counted across included files.
    static constexpr int kMaxDepth = 40;

    // The entry is the path of the including object, empty for the top file, and the depth goes on
    // counting from that object.
    void loadFile(const std::string& file, SceneObject& parent, const std::string& parentEntry,
                  int depth = 0) {
        // Looks only at files still being read, so one file may be included in several places,
        // while a file that includes itself, directly or through another, is stopped.
        if (std::find(openFiles_.begin(), openFiles_.end(), file) != openFiles_.end())
            throw ContentError(file + ": included from itself");
        const ContentFile doc = ContentFile::read(file);
        openFiles_.push_back(file);
        const ContentEntry root = doc.root(parentEntry.empty() ? "(file)" : parentEntry);
        // The file was just pushed, so a size of 1 means nothing included it. Only such a file may
        // carry "persistent".
        const bool top = openFiles_.size() == 1;
        if (top)
            root.onlyKeys({"children", "persistent"});
        else
            root.onlyKeys({"children"});
        if (const json* children = root.find("children"))
            buildChildren(root, *children, parent, parentEntry, depth);
        if (const json* persistent = root.find("persistent")) {
            if (!persistent->is_array()) root.fail("persistent", "expected a list");
            // Persistent entries belong to the file and not to an object, hence the null.
            wiring_.persistent.push_back({file, root.entry(), *persistent, nullptr});
        }
        // Popped only after the children are built, because they take the name of their file from
        // the top of the stack.
        openFiles_.pop_back();
    }

    LayoutWiring takeWiring() { return std::move(wiring_); }

private:
    void buildChildren(const ContentEntry& owner, const json& children, SceneObject& parent,
                       const std::string& parentEntry, int depth) {
        if (!children.is_array()) owner.fail("children", "expected a list of objects");
        // The top file's objects stand at depth 1. One at depth 40 may exist but may not have a
        // "children" list, not even an empty one.
        if (depth >= kMaxDepth)
            owner.fail("children", "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        for (const json& child : children) buildObject(child, parent, parentEntry, depth + 1);
    }

    void buildObject(const json& v, SceneObject& parent, const std::string& parentEntry, int depth) {
        // Refers into a list that grows when files are included, so it must not be used once the
        // children and includes below are being built.
        const std::string& file = openFiles_.back();
        // The name is read by hand first, so that errors can already say which entry they mean. A
        // missing name becomes "?", which is refused below, so no object can really be called
        // that.
        const std::string nameHere = v.is_object() && v.contains("name") && v["name"].is_string()
                                         ? v["name"].get<std::string>()
                                         : std::string("?");
        const std::string entry = parentEntry.empty() ? nameHere : parentEntry + "/" + nameHere;
        const ContentEntry r(file, entry, v);
        if (!v.is_object()) r.fail("(object)", "expected an object");
        r.onlyKeys({"name", "rect", "active", "label", "image", "slider", "button", "toggle", "input",
                    "animator", "enemy", "audio", "scroll", "components", "children", "include",
                    "developerInclude"});
        if (nameHere == "?" || nameHere.empty()) r.fail("name", "expected a non-empty text");
        // The slash joins names into entries such as "Menu/Play", so inside a name it would make
        // them ambiguous.
        if (nameHere.find('/') != std::string::npos) r.fail("name", "must not contain '/'");
        // Also catches a clash between an object's own children and those an included file adds
        // under it.
        if (parent.child(nameHere)) r.fail("name", "another object of the same parent has this name");

        SceneObject& o = parent.addChild(nameHere, r.flagOr("active", true));
        // Set before the children are built, since a child without a rect takes its size from
        // here.
        o.rect = readRect(r, parent);
        addWidgets(r, o);
        if (const json* components = r.find("components")) {
            if (!components->is_array()) r.fail("components", "expected a list of components");
            // Holds a pointer to the object, so the wiring is usable only while the tree exists.
            wiring_.components.push_back({file, entry, *components, &o});
        }
        if (const json* children = r.find("children")) buildChildren(r, *children, o, entry, depth);
        // Included objects come after the object's own children and stand at the same depth as
        // they do.
        includeFiles(r, "include", o, entry, depth);
        // Developer panels: built only into a build that carries them.
        if (developerPanelsBuilt()) includeFiles(r, "developerInclude", o, entry, depth);
    }

    // Accepts one file name or a list. Names are resolved from the top file's folder, even in
    // nested files: with "ui/main.json" on top, "panels/a.json" including "b.json" reads
    // "ui/b.json".
    void includeFiles(const ContentEntry& r, const char* key, SceneObject& o, const std::string& entry,
                      int depth) {
        const json* include = r.find(key);
        if (!include) return;
        std::vector<std::string> files;
        if (include->is_string())
            files.push_back(include->get<std::string>());
        else if (include->is_array()) {
            for (const json& f : *include) {
                if (!f.is_string()) r.fail(key, "expected a file name or a list of them");
                files.push_back(f.get<std::string>());
            }
        } else
            r.fail(key, "expected a file name or a list of them");
        // Checked here so that the error names the include; an empty list is allowed at any depth.
        if (!files.empty() && depth >= kMaxDepth)
            r.fail(key, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        for (const auto& f : files) loadFile((folder_ / f).string(), o, entry, depth);
    }

    // Without a "rect" the object covers its parent, starting at 0, 0 with the parent's width and
    // height.
    static Rect readRect(const ContentEntry& r, const SceneObject& parent) {
        const json* f = r.find("rect");
        if (!f) return Rect{0, 0, parent.rect.w, parent.rect.h};
        if (!f->is_array() || f->size() != 4) r.fail("rect", "expected 4 numbers");
        float n[4];
        for (int i = 0; i < 4; ++i) {
            // Reference units of a 540 x 960 screen; far beyond it a number is a slip, not a place.
            if (!(*f)[i].is_number() || !(std::abs((*f)[i].get<double>()) <= 100000))
                r.fail("rect", "expected 4 numbers from -100000 to 100000");
            n[i] = (*f)[i].get<float>();
        }
        // A width or height of zero is accepted.
        if (n[2] < 0 || n[3] < 0) r.fail("rect", "width and height must not be negative");
        return Rect{n[0], n[1], n[2], n[3]};
    }

    // Widgets are added in the order of these lines, whatever the order of the keys in the layout.
    void addWidgets(const ContentEntry& r, SceneObject& o) {
        if (r.has("image")) addImage(r.object("image"), o);
        if (r.has("slider")) addSlider(r.object("slider"), o);
        if (r.has("label")) addLabel(r.object("label"), o);
        if (r.has("button")) addButton(r.object("button"), o, r.entry());
        if (r.has("toggle")) addToggle(r.object("toggle"), o);
        if (r.has("input")) addInput(r.object("input"), o);
        if (r.has("animator")) {
            // An animator has no settings, so any key inside it is an error.
            r.object("animator").onlyKeys({});
            o.addComponent<Animator>();
        }
        if (r.has("enemy")) addEnemy(r.object("enemy"), o);
        if (r.has("audio")) addAudio(r.object("audio"), o);
        if (r.has("scroll")) {
            const ContentEntry w = r.object("scroll");
            w.onlyKeys({"spacing"});
            o.addComponent<ScrollView>().spacing = numberF(w, "spacing", 8, 0, 1000);
        }
    }

    // A label with a "key" shows the translation of that key and follows the language.
    static void addLabel(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"text", "key", "size", "color", "align", "bold"});
        auto& l = o.addComponent<Label>();
        l.text = w.textOr("text", "");
        if (w.has("key")) {
            if (w.has("text"))
                w.fail("key", "a label shows its text or the translation of its key, not both");
            const std::string key = w.textOr("key", "");
            if (key.empty()) w.fail("key", "expected a non-empty text");
            // The label is still used after this second component is added, so adding one must not
            // move those already on the object.
            o.addComponent<LocalizedText>().key = key;
        }
        // The fallbacks are the widget's own defaults, so a change to them reaches each layout
        // that leaves the key out.
        l.fontSize = numberF(w, "size", l.fontSize, 1, 400);
        l.color = color(w, "color", l.color);
        l.align = w.choiceOr(
            "align", l.align,
            {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        l.bold = w.flagOr("bold", l.bold);
    }

    static void addImage(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"picture", "color", "fill", "fillMethod", "raycast"});
        auto& i = o.addComponent<Image>();
        i.picture = w.textOr("picture", "");
        i.color = color(w, "color", i.color);
        i.fillAmount = numberF(w, "fill", 1, 0, 1);
        i.fill = w.choiceOr("fillMethod", i.fill,
                            {{"horizontal", Image::Fill::Horizontal},
                             {"vertical", Image::Fill::Vertical},
                             {"radial", Image::Fill::Radial}});
        // Off unless the layout asks for it, so a plain picture is not a raycast target.
        i.raycastTarget = w.flagOr("raycast", false);
    }

    static void addSlider(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"value", "fillColor", "backColor"});
        auto& s = o.addComponent<Slider>();
        // A slider's value is a fraction from 0 to 1, not a count.
        s.value = numberF(w, "value", s.value, 0, 1);
        s.fillColor = color(w, "fillColor", s.fillColor);
        s.backColor = color(w, "backColor", s.backColor);
    }

    // Not static like most of its neighbours, because the listeners go into the wiring.
    void addButton(const ContentEntry& w, SceneObject& o, const std::string& entry) {
        w.onlyKeys({"interactable", "greys", "onClick"});
        Button& b = o.addComponent<Button>();
        b.interactable = w.flagOr("interactable", true);
        b.greys = w.flagOr("greys", true);
        if (const json* listeners = w.find("onClick")) {
            if (!listeners->is_array()) w.fail("onClick", "expected a list of listeners");
            // Records the file being read now, which may be an included one, so a later error can
            // point at the right place.
            wiring_.listeners.push_back({openFiles_.back(), entry, *listeners, &o});
        }
    }

    static void addToggle(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"isOn", "interactable"});
        auto& t = o.addComponent<Toggle>();
        t.isOn = w.flagOr("isOn", false);
        t.interactable = w.flagOr("interactable", true);
    }

    static void addInput(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"text", "placeholder", "content", "limit", "interactable"});
        auto& f = o.addComponent<InputField>();
        f.text = w.textOr("text", "");
        f.placeholder = w.textOr("placeholder", "");
        f.content = w.choiceOr(
            "content", f.content,
            {{"standard", InputField::Content::Standard}, {"integer", InputField::Content::Integer}});
        f.characterLimit = static_cast<int>(w.numberOr("limit", 0, 0, 100000));
        f.interactable = w.flagOr("interactable", true);
    }

    // An enemy needs a model and at least one clip; the clip to begin with is optional.
    static void addEnemy(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"model", "clips", "clip"});
        auto& e = o.addComponent<EnemyAnimation>();
        e.model = w.textOr("model", "");
        if (e.model.empty()) w.fail("model", "expected a non-empty text");
        const json* clips = w.find("clips");
        // Tested by hand before the entry is opened, so a missing, mistyped or empty "clips" gives
        // the same message.
        if (!clips || !clips->is_object() || clips->empty())
            w.fail("clips", "expected an object of named clips");
        const ContentEntry all = w.object("clips");
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            const ContentEntry c = all.object(it.key());
            c.onlyKeys({"length", "loop"});
            EnemyAnimation::Clip clip;
            // The length has no fallback and must be at least 0.01, so a clip of no duration
            // cannot be made.
            clip.length = c.number("length", 0.01, 600);
            clip.loop = c.flagOr("loop", false);
            e.clips[it.key()] = clip;
        }
        const std::string first = w.textOr("clip", "");
        if (!first.empty()) {
            // Works only after the loop above has filled the clips. Without a "clip" nothing is
            // started here.
            if (!e.clips.count(first)) w.fail("clip", "names no clip of this enemy");
            e.play(first, true);
        }
    }

    static void addAudio(const ContentEntry& w, SceneObject& o) {
        w.onlyKeys({"clip", "group", "loop", "volume"});
        auto& a = o.addComponent<AudioSource>();
        a.clip = w.textOr("clip", "");
        a.group = w.textOr("group", a.group);
        // A missing group keeps the component's default, but one written as an empty text is
        // refused.
        if (a.group.empty()) w.fail("group", "expected a non-empty text");
        a.loop = w.flagOr("loop", false);
        a.volume = numberF(w, "volume", 1, 0, 1);
    }

    std::filesystem::path folder_;
    // The files being read, outermost first; the last one is where the current object is written.
    std::vector<std::string> openFiles_;
    LayoutWiring wiring_;
};

}  // namespace

LayoutWiring loadLayout(const std::string& file, SceneObject& parent) {
    // Includes are looked up beside this file, so the caller's path decides where the whole layout
    // is read from.
    LayoutBuilder builder(std::filesystem::path(file).parent_path());
    builder.loadFile(file, parent, "");
    return builder.takeWiring();
}

}  // namespace tenfold::scenes
