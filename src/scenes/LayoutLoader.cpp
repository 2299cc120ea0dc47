#include "scenes/LayoutLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "platform/widgets/Widgets.h"

namespace tenfold::scenes {
namespace {

using nlohmann::json;

// Reads the fields of one entry; every failure names the file, the entry and the field.
class EntryReader {
public:
    EntryReader(const std::string& file, std::string entry, const json& value)
        : file_(file), entry_(std::move(entry)), value_(value) {}

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file_, entry_, field, problem);
    }

    void requireObject(const json& v, const std::string& field) const {
        if (!v.is_object()) fail(field, "expected an object");
    }

    // Refuses keys that are not in the allowed list, so a misspelt field does not pass silently.
    void onlyKeys(const json& v, const std::string& prefix,
                  std::initializer_list<const char*> allowed) const {
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) fail(prefix + it.key(), "unknown field");
        }
    }

    const json* find(const json& v, const char* key) const {
        auto it = v.find(key);
        return it == v.end() ? nullptr : &*it;
    }

    std::string text(const json& v, const char* key, const std::string& prefix, std::string fallback) const {
        const json* f = find(v, key);
        if (!f) return fallback;
        if (!f->is_string()) fail(prefix + key, "expected a text");
        return f->get<std::string>();
    }

    bool flag(const json& v, const char* key, const std::string& prefix, bool fallback) const {
        const json* f = find(v, key);
        if (!f) return fallback;
        if (!f->is_boolean()) fail(prefix + key, "expected true or false");
        return f->get<bool>();
    }

    double number(const json& v, const char* key, const std::string& prefix, double fallback, double lo,
                  double hi) const {
        const json* f = find(v, key);
        if (!f) return fallback;
        if (!f->is_number()) fail(prefix + key, "expected a number");
        const double d = f->get<double>();
        if (!(d >= lo && d <= hi)) {
            std::ostringstream s;
            s << "expected a number from " << lo << " to " << hi;
            fail(prefix + key, s.str());
        }
        return d;
    }

    float numberF(const json& v, const char* key, const std::string& prefix, float fallback, float lo,
                  float hi) const {
        return static_cast<float>(number(v, key, prefix, fallback, lo, hi));
    }

    Color color(const json& v, const char* key, const std::string& prefix, Color fallback) const {
        const json* f = find(v, key);
        if (!f) return fallback;
        auto c = f->is_string() ? Color::fromHex(f->get<std::string>()) : std::nullopt;
        if (!c) fail(prefix + key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *c;
    }

    template <class Enum>
    Enum choice(const json& v, const char* key, const std::string& prefix, Enum fallback,
                std::initializer_list<std::pair<const char*, Enum>> options) const {
        const json* f = find(v, key);
        if (!f) return fallback;
        std::string names;
        for (auto& [name, e] : options) {
            if (f->is_string() && f->get<std::string>() == name) return e;
            names += names.empty() ? "" : ", ";
            names += std::string("\"") + name + "\"";
        }
        fail(prefix + key, "expected one of " + names);
    }

    const std::string& entry() const { return entry_; }
    const json& value() const { return value_; }

private:
    std::string file_;
    std::string entry_;
    const json& value_;
};

class LayoutBuilder {
public:
    explicit LayoutBuilder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void loadFile(const std::string& file, SceneObject& parent, const std::string& parentEntry) {
        if (std::find(openFiles_.begin(), openFiles_.end(), file) != openFiles_.end())
            throw ContentError(file + ": included from itself");
        std::ifstream in(file);
        if (!in) throw ContentError(file + ": cannot be read");
        json doc;
        try {
            doc = json::parse(in);
        } catch (const json::parse_error& e) {
            throw ContentError(file + ": not valid JSON: " + e.what());
        }
        openFiles_.push_back(file);
        const EntryReader root(file, parentEntry.empty() ? "(file)" : parentEntry, doc);
        root.requireObject(doc, "(file)");
        root.onlyKeys(doc, "", {"children"});
        if (const json* children = root.find(doc, "children"))
            buildChildren(root, *children, parent, parentEntry);
        openFiles_.pop_back();
    }

private:
    void buildChildren(const EntryReader& owner, const json& children, SceneObject& parent,
                       const std::string& parentEntry) {
        if (!children.is_array()) owner.fail("children", "expected a list of objects");
        for (const json& child : children) buildObject(child, parent, parentEntry);
    }

    void buildObject(const json& v, SceneObject& parent, const std::string& parentEntry) {
        const std::string file = openFiles_.back();
        const std::string nameHere = v.is_object() && v.contains("name") && v["name"].is_string()
                                         ? v["name"].get<std::string>()
                                         : std::string("?");
        const std::string entry = parentEntry.empty() ? nameHere : parentEntry + "/" + nameHere;
        const EntryReader r(file, entry, v);
        r.requireObject(v, "(object)");
        r.onlyKeys(v, "",
                   {"name", "rect", "active", "label", "image", "slider", "button", "toggle", "input",
                    "animator", "enemy", "audio", "scroll", "children", "include"});
        if (nameHere == "?" || nameHere.empty()) r.fail("name", "expected a non-empty text");
        if (nameHere.find('/') != std::string::npos) r.fail("name", "must not contain '/'");
        if (parent.child(nameHere)) r.fail("name", "another object of the same parent has this name");

        SceneObject& o = parent.addChild(nameHere, r.flag(v, "active", "", true));
        o.rect = readRect(r, parent);
        addWidgets(r, o);
        if (const json* children = r.find(v, "children")) buildChildren(r, *children, o, entry);
        if (const json* include = r.find(v, "include")) {
            std::vector<std::string> files;
            if (include->is_string())
                files.push_back(include->get<std::string>());
            else if (include->is_array()) {
                for (const json& f : *include) {
                    if (!f.is_string()) r.fail("include", "expected a file name or a list of them");
                    files.push_back(f.get<std::string>());
                }
            } else
                r.fail("include", "expected a file name or a list of them");
            for (const auto& f : files) loadFile((folder_ / f).string(), o, entry);
        }
    }

    static Rect readRect(const EntryReader& r, const SceneObject& parent) {
        const json* f = r.find(r.value(), "rect");
        if (!f) return Rect{0, 0, parent.rect.w, parent.rect.h};
        if (!f->is_array() || f->size() != 4) r.fail("rect", "expected 4 numbers");
        float n[4];
        for (int i = 0; i < 4; ++i) {
            if (!(*f)[i].is_number()) r.fail("rect", "expected 4 numbers");
            n[i] = (*f)[i].get<float>();
        }
        if (n[2] < 0 || n[3] < 0) r.fail("rect", "width and height must not be negative");
        return Rect{n[0], n[1], n[2], n[3]};
    }

    static void addWidgets(const EntryReader& r, SceneObject& o) {
        const json& v = r.value();
        if (const json* w = r.find(v, "image")) addImage(r, *w, o);
        if (const json* w = r.find(v, "slider")) addSlider(r, *w, o);
        if (const json* w = r.find(v, "label")) addLabel(r, *w, o);
        if (const json* w = r.find(v, "button")) addButton(r, *w, o);
        if (const json* w = r.find(v, "toggle")) addToggle(r, *w, o);
        if (const json* w = r.find(v, "input")) addInput(r, *w, o);
        if (const json* w = r.find(v, "animator")) {
            r.requireObject(*w, "animator");
            r.onlyKeys(*w, "animator.", {});
            o.addComponent<Animator>();
        }
        if (const json* w = r.find(v, "enemy")) addEnemy(r, *w, o);
        if (const json* w = r.find(v, "audio")) addAudio(r, *w, o);
        if (const json* w = r.find(v, "scroll")) {
            r.requireObject(*w, "scroll");
            r.onlyKeys(*w, "scroll.", {"spacing"});
            o.addComponent<ScrollView>().spacing = r.numberF(*w, "spacing", "scroll.", 8, 0, 1000);
        }
    }

    static void addLabel(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "label.";
        r.requireObject(w, "label");
        r.onlyKeys(w, p, {"text", "size", "color", "align", "bold"});
        auto& l = o.addComponent<Label>();
        l.text = r.text(w, "text", p, "");
        l.fontSize = r.numberF(w, "size", p, l.fontSize, 1, 400);
        l.color = r.color(w, "color", p, l.color);
        l.align =
            r.choice(w, "align", p, l.align,
                     {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        l.bold = r.flag(w, "bold", p, l.bold);
    }

    static void addImage(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "image.";
        r.requireObject(w, "image");
        r.onlyKeys(w, p, {"picture", "color", "fill", "fillMethod", "raycast"});
        auto& i = o.addComponent<Image>();
        i.picture = r.text(w, "picture", p, "");
        i.color = r.color(w, "color", p, i.color);
        i.fillAmount = r.numberF(w, "fill", p, 1, 0, 1);
        i.fill = r.choice(w, "fillMethod", p, i.fill,
                          {{"horizontal", Image::Fill::Horizontal},
                           {"vertical", Image::Fill::Vertical},
                           {"radial", Image::Fill::Radial}});
        i.raycastTarget = r.flag(w, "raycast", p, false);
    }

    static void addSlider(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "slider.";
        r.requireObject(w, "slider");
        r.onlyKeys(w, p, {"value", "fillColor", "backColor"});
        auto& s = o.addComponent<Slider>();
        s.value = r.numberF(w, "value", p, s.value, 0, 1);
        s.fillColor = r.color(w, "fillColor", p, s.fillColor);
        s.backColor = r.color(w, "backColor", p, s.backColor);
    }

    static void addButton(const EntryReader& r, const json& w, SceneObject& o) {
        r.requireObject(w, "button");
        r.onlyKeys(w, "button.", {"interactable"});
        o.addComponent<Button>().interactable = r.flag(w, "interactable", "button.", true);
    }

    static void addToggle(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "toggle.";
        r.requireObject(w, "toggle");
        r.onlyKeys(w, p, {"isOn", "interactable"});
        auto& t = o.addComponent<Toggle>();
        t.isOn = r.flag(w, "isOn", p, false);
        t.interactable = r.flag(w, "interactable", p, true);
    }

    static void addInput(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "input.";
        r.requireObject(w, "input");
        r.onlyKeys(w, p, {"text", "placeholder", "content", "limit", "interactable"});
        auto& f = o.addComponent<InputField>();
        f.text = r.text(w, "text", p, "");
        f.placeholder = r.text(w, "placeholder", p, "");
        f.content = r.choice(
            w, "content", p, f.content,
            {{"standard", InputField::Content::Standard}, {"integer", InputField::Content::Integer}});
        f.characterLimit = static_cast<int>(r.number(w, "limit", p, 0, 0, 100000));
        f.interactable = r.flag(w, "interactable", p, true);
    }

    static void addEnemy(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "enemy.";
        r.requireObject(w, "enemy");
        r.onlyKeys(w, p, {"model", "clips", "clip"});
        auto& e = o.addComponent<EnemyAnimation>();
        e.model = r.text(w, "model", p, "");
        if (e.model.empty()) r.fail(p + "model", "expected a non-empty text");
        const json* clips = r.find(w, "clips");
        if (!clips || !clips->is_object() || clips->empty())
            r.fail(p + "clips", "expected an object of named clips");
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            const std::string cp = p + "clips." + it.key() + ".";
            r.requireObject(*it, p + "clips." + it.key());
            r.onlyKeys(*it, cp, {"length", "loop"});
            if (!it->contains("length")) r.fail(cp + "length", "expected a number");
            EnemyAnimation::Clip clip;
            clip.length = r.number(*it, "length", cp, 1, 0.01, 600);
            clip.loop = r.flag(*it, "loop", cp, false);
            e.clips[it.key()] = clip;
        }
        const std::string first = r.text(w, "clip", p, "");
        if (!first.empty()) {
            if (!e.clips.count(first)) r.fail(p + "clip", "names no clip of this enemy");
            e.play(first, true);
        }
    }

    static void addAudio(const EntryReader& r, const json& w, SceneObject& o) {
        const std::string p = "audio.";
        r.requireObject(w, "audio");
        r.onlyKeys(w, p, {"clip", "group", "loop", "volume"});
        auto& a = o.addComponent<AudioSource>();
        a.clip = r.text(w, "clip", p, "");
        a.group = r.text(w, "group", p, a.group);
        if (a.group.empty()) r.fail(p + "group", "expected a non-empty text");
        a.loop = r.flag(w, "loop", p, false);
        a.volume = r.numberF(w, "volume", p, 1, 0, 1);
    }

    std::filesystem::path folder_;
    std::vector<std::string> openFiles_;
};

}  // namespace

void loadLayout(const std::string& file, SceneObject& parent) {
    LayoutBuilder builder(std::filesystem::path(file).parent_path());
    builder.loadFile(file, parent, "");
}

}  // namespace tenfold::scenes
