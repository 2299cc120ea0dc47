// Builds the game's components from a scene layout: each component type is registered under its
// name with the references and values its layout entry gives it and the actions a button may call.
//
//   factory.add<Attack>("Attack")
//       .component<Label>("_hpText", &Attack::_hpText)   // "refs": {"_hpText": "Canvas/Fight/HpBar/HpText"}
//       .object("_hp", &Attack::_hp)                     // "refs": {"_hp": "Canvas/Fight/HpBar"}
//       .action("PlayerAttack", &Attack::PlayerAttack);  // "onClick": [{"call": "Attack.PlayerAttack", ...}]
//
// A layout object names its components as {"type": "Attack", "refs": {...}, "values": {...}}.
// References are object paths from the scene root (or lists of them): an object, or a component of
// a given kind on the object at the path. Values are numbers or texts, or {"content": "name"} for a
// value the scene hands over from the content. Every reference and value a type declares is
// required; a missing object, a component of the wrong kind or a value out of range is a
// ContentError naming the layout file, the entry and the field.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ContentReader.h"
#include "platform/SceneObject.h"

namespace tenfold {

// Named values the scene hands to its components ("hitEffectSeconds" from the settings).
struct WiringValues {
    std::map<std::string, double> numbers;
};

// What a layout asks of the factory, in the order of the layout.
struct WiringEntry {
    std::string file;   // the layout file
    std::string entry;  // the object's path in the layout
    nlohmann::json value;
    SceneObject* object = nullptr;  // the object built for the entry
};
struct LayoutWiring {
    std::vector<WiringEntry> components;  // an object's "components"
    std::vector<WiringEntry> listeners;   // a button's "onClick"
    std::vector<WiringEntry> persistent;  // the layout's "persistent": objects that survive loads
};

class ComponentFactory;

// Looks up what a reference names; its faults name the field of the entry that holds the reference.
class WiringScope {
public:
    WiringScope(SceneObject& scene, const WiringValues& values, const ComponentFactory& factory)
        : scene_(scene), values_(values), factory_(factory) {}

    SceneObject& object(const ContentEntry& owner, std::string_view field, const nlohmann::json& path) const;
    template <class C>
    C& component(const ContentEntry& owner, std::string_view field, const nlohmann::json& path) const;
    // A list of paths.
    const nlohmann::json& paths(const ContentEntry& owner, std::string_view field) const;
    double number(const ContentEntry& owner, std::string_view field, double lo, double hi) const;

private:
    [[noreturn]] void wrongKind(const ContentEntry& owner, std::string_view field, const std::string& path,
                                TypeKey kind) const;
    SceneObject& scene_;
    const WiringValues& values_;
    const ComponentFactory& factory_;
};

namespace wiring {

// One declared reference or value: reads the layout's field and sets it on the component.
struct Binding {
    std::string key;
    std::string expected;  // "an object path", for a missing field
    std::function<void(Component&, const ContentEntry& owner, const WiringScope&)> bind;
};

struct Kind {
    std::string name;
    std::function<Component&(SceneObject&)> add;
    std::function<Component*(const SceneObject&)> find;
    std::vector<Binding> refs;
    std::vector<Binding> values;
    std::vector<std::function<void(Component&)>> whenBound;
    std::map<std::string, std::function<void(Component&)>> actions;
};

// Sets a member (a pointer, a Ref, a list, a number) or calls a setter with the resolved value.
template <class T, class Target, class Value>
void assign(T& c, Target target, Value&& value) {
    if constexpr (std::is_member_object_pointer_v<Target>) {
        using Member = std::remove_reference_t<decltype(c.*target)>;
        if constexpr (std::is_arithmetic_v<Member>)
            c.*target = static_cast<Member>(value);
        else
            c.*target = std::forward<Value>(value);
    } else {
        target(c, std::forward<Value>(value));
    }
}

}  // namespace wiring

// The registration of one component type; every call returns the same registration for chaining.
template <class T>
class ComponentType {
public:
    explicit ComponentType(wiring::Kind& kind) : kind_(kind) {}

    // "refs": {"key": "Canvas/Path"}: the object itself. Target: a member (SceneObject*,
    // Ref<SceneObject>) or a function (T&, SceneObject&).
    template <class Target>
    ComponentType& object(std::string key, Target target) {
        return ref(std::move(key), "an object path",
                   [target](T& c, const ContentEntry& refs, const std::string& k, const WiringScope& scope) {
                       SceneObject& found = scope.object(refs, k, *refs.find(k));
                       if constexpr (std::is_member_object_pointer_v<Target>)
                           wiring::assign(c, target, &found);
                       else
                           target(c, found);
                   });
    }
    // "refs": {"key": "Canvas/Path"}: the component of kind C on that object (a widget, or a game
    // component built earlier in the same layout). Target: a C* or Ref<C> member, or (T&, C&).
    template <class C, class Target>
    ComponentType& component(std::string key, Target target) {
        return ref(std::move(key), "an object path",
                   [target](T& c, const ContentEntry& refs, const std::string& k, const WiringScope& scope) {
                       C& found = scope.component<C>(refs, k, *refs.find(k));
                       if constexpr (std::is_member_object_pointer_v<Target>)
                           wiring::assign(c, target, &found);
                       else
                           target(c, found);
                   });
    }
    // "refs": {"key": ["Canvas/A", "Canvas/B"]}: the objects. Target: a std::vector<SceneObject*>
    // member or (T&, const std::vector<SceneObject*>&).
    template <class Target>
    ComponentType& objects(std::string key, Target target) {
        return ref(std::move(key), "a list of object paths",
                   [target](T& c, const ContentEntry& refs, const std::string& k, const WiringScope& scope) {
                       std::vector<SceneObject*> found;
                       for (const auto& path : scope.paths(refs, k))
                           found.push_back(&scope.object(refs, k, path));
                       wiring::assign(c, target, std::move(found));
                   });
    }
    // "refs": {"key": ["Canvas/A", "Canvas/B"]}: the components of kind C on those objects.
    template <class C, class Target>
    ComponentType& components(std::string key, Target target) {
        return ref(std::move(key), "a list of object paths",
                   [target](T& c, const ContentEntry& refs, const std::string& k, const WiringScope& scope) {
                       std::vector<C*> found;
                       for (const auto& path : scope.paths(refs, k))
                           found.push_back(&scope.component<C>(refs, k, path));
                       wiring::assign(c, target, std::move(found));
                   });
    }

    // "values": {"key": 0.45} or {"key": {"content": "hitEffectSeconds"}}.
    template <class Target>
    ComponentType& number(std::string key, Target target, double lo, double hi) {
        return value(std::move(key), "a number",
                     [target, lo, hi](T& c, const ContentEntry& values, const std::string& k,
                                      const WiringScope& scope) {
                         wiring::assign(c, target, scope.number(values, k, lo, hi));
                     });
    }
    // "values": {"key": "text"}.
    template <class Target>
    ComponentType& text(std::string key, Target target) {
        return value(std::move(key), "a text",
                     [target](T& c, const ContentEntry& values, const std::string& k, const WiringScope&) {
                         wiring::assign(c, target, values.text(k));
                     });
    }
    // "values": {"key": ["a", "b"]}.
    template <class Target>
    ComponentType& texts(std::string key, Target target) {
        return value(std::move(key), "a list of texts",
                     [target](T& c, const ContentEntry& values, const std::string& k, const WiringScope&) {
                         wiring::assign(c, target, values.texts(k));
                     });
    }

    // Runs once the component's references and values are set (a member function or (T&)).
    template <class F>
    ComponentType& whenBound(F fn) {
        kind_.whenBound.push_back([fn](Component& c) { std::invoke(fn, static_cast<T&>(c)); });
        return *this;
    }
    // An action a button may call: {"call": "<Type>.<name>", "object": "Canvas/Path"}.
    template <class F>
    ComponentType& action(std::string name, F fn) {
        kind_.actions[std::move(name)] = [fn](Component& c) { std::invoke(fn, static_cast<T&>(c)); };
        return *this;
    }

private:
    using Bind = std::function<void(T&, const ContentEntry&, const std::string&, const WiringScope&)>;
    ComponentType& ref(std::string key, const char* expected, Bind bind) {
        kind_.refs.push_back(wrap(std::move(key), expected, std::move(bind)));
        return *this;
    }
    ComponentType& value(std::string key, const char* expected, Bind bind) {
        kind_.values.push_back(wrap(std::move(key), expected, std::move(bind)));
        return *this;
    }
    static wiring::Binding wrap(std::string key, const char* expected, Bind bind) {
        return {
            key, expected,
            [key, bind = std::move(bind)](Component& c, const ContentEntry& owner, const WiringScope& scope) {
                bind(static_cast<T&>(c), owner, key, scope);
            }};
    }
    wiring::Kind& kind_;
};

class ComponentFactory {
public:
    ComponentFactory();
    ComponentFactory(const ComponentFactory&) = delete;
    ComponentFactory& operator=(const ComponentFactory&) = delete;

    // Registers a component type under its layout name (a name can be registered once).
    template <class T>
    ComponentType<T> add(std::string name);

    // Builds what the layout asks for: first every scene component, then the references and values
    // of those and of the persistent objects' components, then the buttons' listeners. References
    // from persistent components into the scene must be Refs; they clear when the scene unloads.
    void build(const LayoutWiring& wiring, SceneObject& scene, const WiringValues& values = {}) const;

    const wiring::Kind* kind(const std::string& name) const;
    // "Label", "Attack": the name of a registered type or widget, for errors.
    std::string kindName(TypeKey type) const;

private:
    wiring::Kind& addKind(std::string name, TypeKey type);
    std::map<std::string, std::unique_ptr<wiring::Kind>> kinds_;
    std::map<TypeKey, std::string> names_;
};

template <class C>
C& WiringScope::component(const ContentEntry& owner, std::string_view field,
                          const nlohmann::json& path) const {
    SceneObject& o = object(owner, field, path);
    C* c = o.getComponent<C>();
    if (!c) wrongKind(owner, field, path.get<std::string>(), typeKey<C>());
    return *c;
}

template <class T>
ComponentType<T> ComponentFactory::add(std::string name) {
    wiring::Kind& kind = addKind(std::move(name), typeKey<T>());
    kind.add = [](SceneObject& o) -> Component& { return o.addComponent<T>(); };
    kind.find = [](const SceneObject& o) -> Component* { return o.getComponent<T>(); };
    return ComponentType<T>(kind);
}

}  // namespace tenfold
