/*
 * Turns the wiring part of a scene layout into live components, in passes. Components are first
 * added to their objects and queued together with their layout entries, then the queue is walked
 * to set references and values, and last the buttons get their click listeners. A registered kind
 * supplies the functions that add, find, bind and call its component type, while a scope object
 * resolves object paths and named content values against the scene. A layout mistake ends the
 * build through the entry's fail call, which names the field at fault.
 */
#include "core/ComponentFactory.h"

#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

using nlohmann::json;

// The static object lives until the program ends, so the returned reference stays valid for an
// entry built on it.
const json& emptyObject() {
    static const json empty = json::object();  // immutable
    return empty;
}

// The component a layout entry names, waiting for its references.
struct Pending {
    Component* component;
    // Points at a heap object owned by the factory's map, so registering further kinds does not
    // move it.
    const wiring::Kind* kind;
    ContentEntry spec;  // fields named "<prefix><Type>."
};

// Applies one group, "refs" or "values", to a component. Both directions are checked: a field
// without a binding fails, and so does a binding without a field.
void bindGroup(const std::vector<wiring::Binding>& bindings, const char* group, Component& c,
               const ContentEntry& spec, const WiringScope& scope) {
    // A missing group counts as an empty one. A type that declares nothing in it may leave it out,
    // while for other types the error below still names the first missing key.
    const ContentEntry fields =
        spec.has(group) ? spec.object(group) : spec.nested(emptyObject(), spec.prefix() + group + ".");
    // Unknown names are looked for before the first bind, so a misspelled key is reported as
    // itself and not as the missing field it was meant to be.
    for (auto it = fields.value().begin(); it != fields.value().end(); ++it) {
        bool known = false;
        for (const auto& b : bindings) known = known || b.key == it.key();
        if (!known) fields.fail(it.key(), "unknown field");
    }
    for (const auto& b : bindings) {
        if (!fields.has(b.key)) fields.fail(b.key, "expected " + b.expected);
        b.bind(c, fields, scope);
    }
}

}  // namespace

SceneObject& WiringScope::object(const ContentEntry& owner, std::string_view field, const json& path) const {
    if (!path.is_string() || path.get_ref<const std::string&>().empty())
        owner.fail(std::string(field), "expected an object path");
    const std::string& p = path.get_ref<const std::string&>();
    SceneObject* o = scene_.find(p);
    if (!o) owner.fail(std::string(field), "no object at '" + p + "'");
    return *o;
}

const json& WiringScope::paths(const ContentEntry& owner, std::string_view field) const {
    const json* f = owner.find(field);
    if (!f || !f->is_array() || f->empty()) owner.fail(std::string(field), "expected a list of object paths");
    return *f;
}

// A plain number is read from the field directly; an object such as {"content":
// "hitEffectSeconds"} is looked up by name in the scene's values. Both ways are held to the range
// lo to hi.
double WiringScope::number(const ContentEntry& owner, std::string_view field, double lo, double hi) const {
    const json* f = owner.find(field);
    if (!f || !f->is_object()) return owner.number(field, lo, hi);
    const ContentEntry from = owner.object(field);
    from.onlyKeys({"content"});
    const std::string name = from.text("content");
    auto it = values_.numbers.find(name);
    if (it == values_.numbers.end()) {
        std::string known;
        for (const auto& [n, v] : values_.numbers) known += (known.empty() ? "" : ", ") + n;
        from.fail("content", "names no value of the content (" + known + ")");
    }
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(it->second >= lo && it->second <= hi)) from.fail("content", "the content's value is out of range");
    return it->second;
}

void WiringScope::wrongKind(const ContentEntry& owner, std::string_view field, const std::string& path,
                            TypeKey kind) const {
    owner.fail(std::string(field), "the object at '" + path + "' has no " + factory_.kindName(kind));
}

// These names serve error texts. They are not entered in kinds_, so a layout cannot create a Label
// through "components" unless that type is also registered.
ComponentFactory::ComponentFactory() {
    names_[typeKey<Label>()] = "Label";
    names_[typeKey<Image>()] = "Image";
    names_[typeKey<Slider>()] = "Slider";
    names_[typeKey<Button>()] = "Button";
    names_[typeKey<Toggle>()] = "Toggle";
    names_[typeKey<InputField>()] = "InputField";
    names_[typeKey<Animator>()] = "Animator";
    names_[typeKey<EnemyAnimation>()] = "EnemyAnimation";
    names_[typeKey<AudioSource>()] = "AudioSource";
    names_[typeKey<ScrollView>()] = "ScrollView";
}

// The returned reference is kept by the registration chain while it fills in the kind; it stays
// valid because the map holds a pointer to the kind, not the kind itself.
wiring::Kind& ComponentFactory::addKind(std::string name, TypeKey type) {
    if (kinds_.count(name)) throw std::invalid_argument("component type registered twice: " + name);
    auto kind = std::make_unique<wiring::Kind>();
    kind->name = name;
    names_[type] = name;
    return *(kinds_[std::move(name)] = std::move(kind));
}

const wiring::Kind* ComponentFactory::kind(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : it->second.get();
}

std::string ComponentFactory::kindName(TypeKey type) const {
    auto it = names_.find(type);
    return it == names_.end() ? "component of this kind" : it->second;
}

namespace {

const wiring::Kind& kindOf(const ComponentFactory& factory, const ContentEntry& spec) {
    spec.requireObject();
    const std::string type = spec.text("type");
    const wiring::Kind* kind = factory.kind(type);
    if (!kind) spec.fail("type", "no component type of this name: \"" + type + "\"");
    return *kind;
}

// One listener of a button's "onClick": call a component's action, or hide or show an object.
std::function<void()> listener(const ComponentFactory& factory, const ContentEntry& l,
                               const WiringScope& scope) {
    l.requireObject();
    l.onlyKeys({"call", "object", "hide", "show"});
    // Counting the keys rejects both an entry with none of them and one that mixes, say, "call"
    // and "show".
    const int kinds = int(l.has("call")) + int(l.has("hide")) + int(l.has("show"));
    if (kinds != 1) l.fail("call", "expected one of \"call\", \"hide\", \"show\"");
    if (l.has("hide") || l.has("show")) {
        const char* key = l.has("hide") ? "hide" : "show";
        // Held as a Ref and tested at click time, because the target may be gone by then.
        Ref<SceneObject> target = &scope.object(l, key, *l.find(key));
        const bool active = l.has("show");
        return [target, active] {
            if (SceneObject* o = target.get()) o->setActive(active);
        };
    }
    const std::string call = l.text("call");
    // Splits at the first dot: "Attack.PlayerAttack" has it at index 6, giving kind "Attack" and
    // action "PlayerAttack". Without a dot there is no kind and the entry fails.
    const auto dot = call.find('.');
    const wiring::Kind* kind = dot == std::string::npos ? nullptr : factory.kind(call.substr(0, dot));
    if (!kind) l.fail("call", "expected \"<component type>.<action>\", found \"" + call + "\"");
    auto action = kind->actions.find(call.substr(dot + 1));
    if (action == kind->actions.end())
        l.fail("call", kind->name + " has no action \"" + call.substr(dot + 1) + "\"");
    if (!l.has("object")) l.fail("object", "expected an object path");
    const std::string path = l.text("object");
    Component* target = kind->find(scope.object(l, "object", *l.find("object")));
    if (!target) l.fail("object", "the object at '" + path + "' has no " + kind->name);
    // The action is copied into the closure, so a click does not look anything up in the factory.
    return [ref = Ref<Component>(target), fn = action->second] {
        if (Component* c = ref.get()) fn(*c);
    };
}

}  // namespace

void ComponentFactory::build(const LayoutWiring& wiring, SceneObject& scene,
                             const WiringValues& values) const {
    const WiringScope scope(scene, values, *this);
    std::vector<Pending> pending;
    for (const WiringEntry& e : wiring.components) {
        for (const json& item : e.value) {
            // The type must be known before the error prefix can include it, so the entry is
            // wrapped twice: first as "components.", then as "components.Attack." for example.
            const wiring::Kind& kind = kindOf(*this, ContentEntry(e.file, e.entry, item, "components."));
            ContentEntry spec(e.file, e.entry, item, "components." + kind.name + ".");
            spec.onlyKeys({"type", "refs", "values"});
            // The component is added now but bound later, so a reference may name a component that
            // appears further down the layout.
            pending.push_back({&kind.add(*e.object), &kind, std::move(spec)});
        }
    }
    for (const WiringEntry& e : wiring.persistent) {
        for (const json& item : e.value) {
            const ContentEntry survivor(e.file, e.entry, item, "persistent.");
            survivor.requireObject();
            survivor.onlyKeys({"object", "bind"});
            const std::string path = survivor.text("object");
            SceneObject* o = scene.find(path);
            // The scene is searched first, so an object there wins over a persistent one with the
            // same path.
            if (!o) o = scene.runtime().persistentRoot().find(path);
            if (!o) survivor.fail("object", "no object at '" + path + "'");
            for (const json& bind : survivor.list("bind")) {
                const wiring::Kind& kind = kindOf(*this, ContentEntry(e.file, path, bind, "persistent."));
                ContentEntry spec(e.file, path, bind, "persistent." + kind.name + ".");
                spec.onlyKeys({"type", "refs", "values"});
                // A game may run without one of its managers (a tool without a save).
                if (Component* c = kind.find(*o)) pending.push_back({c, &kind, std::move(spec)});
            }
        }
    }
    // Each component gets its references, then its values, then its whenBound calls, before the
    // next one starts. A whenBound function can therefore meet other components that are not bound
    // yet.
    for (const Pending& p : pending) {
        bindGroup(p.kind->refs, "refs", *p.component, p.spec, scope);
        bindGroup(p.kind->values, "values", *p.component, p.spec, scope);
        for (const auto& fn : p.kind->whenBound) fn(*p.component);
    }
    for (const WiringEntry& e : wiring.listeners) {
        Button* button = e.object->getComponent<Button>();
        for (const json& item : e.value) {
            // The listener is built before the button is tested, so a faulty entry fails even on
            // an object that has no Button.
            auto fn = listener(*this, ContentEntry(e.file, e.entry, item, "button.onClick."), scope);
            if (button) button->addListener(std::move(fn));
        }
    }
}

}  // namespace tenfold
