/*
 * Turns the running game into one JSON document and applies a `set` step's JSON back onto it, both
 * by walking the save catalogue. Reading lets the modules describe themselves first, then lays the
 * catalogue's bound keys over that, then adds the visible windows and the scene name. Writing runs
 * in two passes: the parts are first turned into a list of checked changes, and the list is
 * applied once the whole step has passed. Section hooks follow the changes, and the catalogue's
 * general hooks come last.
 */
#include "devtools/GameState.h"
#include "platform/Quoted.h"

#include <map>
#include <set>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveCatalog.h"
#include "scenes/GameModules.h"

namespace tenfold::devtools {
namespace {

using nlohmann::json;

// A JSON number written as 2.0 counts as a float and is refused even though it is whole. `out` may
// already be overwritten when the range check fails, so use it only after true.
bool intFrom(const json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<std::int64_t>();
    return out >= lo && out <= hi;
}

// The value a `set` step gives a key, or nothing when the key refuses it.
std::optional<SaveValue> valueFromJson(const SaveKey& key, const json& v) {
    // The key must have a set target; readPart passes on only keys that do.
    const auto& target = *key.setTarget();
    std::int64_t i = 0;
    switch (key.kind()) {
        case SaveKind::Int:
            if (intFrom(v, target.lo, target.hi, i)) return SaveValue(i);
            return std::nullopt;
        case SaveKind::Level:
            if (intFrom(v, target.lo, target.hi, i)) return SaveValue(static_cast<std::uint64_t>(i));
            return std::nullopt;
        case SaveKind::Flag:
            if (v.is_boolean()) return SaveValue(v.get<bool>());
            return std::nullopt;
        case SaveKind::Float:
            if (v.is_number()) return SaveValue(v.get<double>());
            return std::nullopt;
        case SaveKind::Big:
        case SaveKind::GuardedBig:
            // Text carries numbers beyond 64 bits. Text that does not parse falls through both
            // tests to the refusal.
            if (v.is_string())
                if (auto b = BigNum::parse(v.get<std::string>())) return SaveValue(*b);
            if (v.is_number_integer()) return SaveValue(BigNum(v.get<std::int64_t>()));
            return std::nullopt;
        case SaveKind::Text:
            if (v.is_string()) return SaveValue(v.get<std::string>());
            return std::nullopt;
    }
    return std::nullopt;
}

std::string refusalOf(const SaveKey& key) {
    const auto& target = *key.setTarget();
    if (!target.refusal.empty()) return target.refusal;
    return key.kind() == SaveKind::Flag ? "needs true or false" : "needs a value of its kind";
}

// The key stays owned by its section; a change lives only for the duration of one applySet call.
struct Change {
    const SaveKey* key;
    SaveValue value;
};

// Reads one part of a `set` step into changes; false with the reason when anything is refused.
bool readPart(const SaveSection& section, const json& part, std::vector<Change>& changes,
              std::string& error) {
    const SaveSection::SetPart& p = *section.setPart;
    auto bad = [&](const std::string& what) {
        error = "set: " + what;
        return false;
    };
    std::vector<const SaveKey*> settable;
    // One more than the highest declared index: with slots 0 to 11 this is 12, and a list element
    // may name 0 to 11. It stays 0 when all keys have index -1.
    std::int64_t elements = 0;
    for (const auto& k : section.keys())
        if (k->bound() && k->setTarget()) {
            // Unbound keys are left out, so applySet can call set() on whatever ends up in the
            // changes.
            settable.push_back(k.get());
            elements = std::max(elements, k->setTarget()->index + 1);
        }
    auto field = [&](std::int64_t index, const std::string& name, const json& v) {
        for (const SaveKey* k : settable)
            if (k->setTarget()->index == index && k->setTarget()->field == name) {
                // A wrong kind, a value out of range and a failed accepts() check all give the
                // same message. For a part "fight" with field "lvl" from 1 up, a 0 yields "set:
                // fight.lvl needs 1 or more".
                auto value = valueFromJson(*k, v);
                if (value && !k->isAccepted(*value)) value.reset();
                if (!value) return bad(p.name + (name.empty() ? "" : "." + name) + " " + refusalOf(*k));
                changes.push_back({k, *value});
                return true;
            }
        return bad(p.name + ": unknown " + p.unknownWord + " " + quoteInput(name));
    };
    if (!p.indexField.empty()) {
        if (!part.is_array()) return bad(p.name + " needs a list");
        for (const auto& element : part) {
            std::int64_t index = 0;
            // The order matters: indexing a const object by a key it lacks is undefined, so
            // contains() has to come before intFrom.
            if (!element.is_object() || !element.contains(p.indexField) ||
                !intFrom(element[p.indexField], 0, elements - 1, index))
                return bad(p.elementError);
            for (auto it = element.begin(); it != element.end(); ++it)
                if (it.key() != p.indexField && !field(index, it.key(), it.value())) return false;
        }
        return true;
    }
    // A part whose only settable key has no field name is given as a bare value instead of an
    // object.
    const bool single = settable.size() == 1 && settable.front()->setTarget()->field.empty();
    if (single) return field(-1, "", part);
    if (!part.is_object()) return bad(p.name + " needs an object");
    for (auto it = part.begin(); it != part.end(); ++it)
        if (!field(-1, it.key(), it.value())) return false;
    return true;
}

}  // namespace

json stateToJson(Runtime& rt) {
    json out = json::object();
    const GameContext ctx(rt);
    if (ctx.find<GameInfo>()) {
        for (const GameModule* m : gameModules()) m->describeState(ctx, out);
        // Runs after describeState, so a key's value replaces whatever a module put at the same
        // path. Assigning through a pointer creates the parents it lacks.
        for (const auto& section : rt.statics<SaveCatalog>().sections())
            for (const auto& key : section->keys())
                if (key->bound() && !key->statePath().empty())
                    out[json::json_pointer(key->statePath())] = toJson(key->kind(), key->get());
    }
    // Outside the GameInfo check, so the scene and its windows are reported even when no game is
    // running.
    for (const GameModule* m : gameModules()) m->describeScene(rt, out);
    // The windows a player can see, named when shown: each subsystem's, then the shown panels of
    // the lists.
    json panels = json::array();
    const SceneLandmarks& landmarks = sceneLandmarks();
    for (const std::string& path : landmarks.windows)
        if (SceneObject* o = rt.find(path); o && o->activeInHierarchy()) panels.push_back(path);
    for (const std::string& path : landmarks.windowLists)
        if (SceneObject* list = rt.find(path))
            for (const auto& child : list->children())
                if (child->activeInHierarchy()) panels.push_back(child->path());
    out["panels"] = panels;
    out["scene"] = rt.activeScene();
    return out;
}

bool applySet(Runtime& rt, const json& set, std::string& error) {
    if (!set.is_object()) {
        error = "set needs an object";
        return false;
    }
    const SaveCatalog& catalog = rt.statics<SaveCatalog>();
    std::map<std::string, const SaveSection*> parts;
    for (const auto& s : catalog.sections())
        if (s->setPart) parts[s->setPart->name] = s.get();
    // Checking the names up front also keeps the parts[] lookup below from inserting a null
    // section.
    for (auto it = set.begin(); it != set.end(); ++it)
        if (!parts.count(it.key())) {
            error = "set: unknown part " + quoteInput(it.key());
            return false;
        }
    if (!GameContext(rt).find<GameInfo>()) {
        error = "set: the game is not running";
        return false;
    }
    // Check everything first, then change: a refused step changes nothing.
    std::vector<Change> changes;
    std::set<const SaveSection*> touched;
    for (auto it = set.begin(); it != set.end(); ++it) {
        const SaveSection* section = parts[it.key()];
        if (!readPart(*section, it.value(), changes, error)) return false;
        touched.insert(section);
    }
    for (const Change& c : changes) c.key->set(c.value);
    // Hooks wait until every change is in, so each sees the final values of all sections. They run
    // once per touched section, in catalogue order rather than the order of the step.
    for (const auto& s : catalog.sections())
        if (touched.count(s.get()) && s->afterSet) s->afterSet();
    for (const auto& hook : catalog.afterAnySet) hook();
    return true;
}

}  // namespace tenfold::devtools
