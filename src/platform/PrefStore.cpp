/*
 * Keeps typed values in an in-memory map and gathers each change in a pending set that commit()
 * passes to the virtual persist(). Plain calls look keys up through find(), while slot calls go
 * through locate(), which can reuse a kept pointer to the entry. Both write paths skip equal
 * values, then update the pending set, the map and the version together. Deletions raise an
 * erasure count, which makes kept slots look their key up again.
 */
#include "platform/PrefStore.h"

#include <bit>

namespace tenfold {
namespace {

// Floats compare by their 32-bit pattern, the form the store keeps: -0.0 is not 0.0, and a NaN
// equals the same NaN.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // Values of different kinds are never equal, so writing int 1 over float 1.0f counts as a
    // change. This check also makes the std::get<float>(b) below valid.
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

const PrefValue* PrefStore::find(std::string_view key) const {
    // Called before the lookup, so the hook hears missing keys too.
    if (onKeyTouched) onKeyTouched(key);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PrefStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const PrefValue* v = find(key);
    if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
    return defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
    const PrefValue* v = find(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* v = find(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return std::string(defaultValue);
}

void PrefStore::set(std::string_view key, PrefValue value) {
    // A value the store already holds changes nothing, so a commit carries only what changed. Memory
    // and the pending changes always agree, so an equal value in memory is one the back end has or
    // is about to get.
    if (const PrefValue* held = find(key); held && sameValue(*held, value)) return;
    std::string k(key);
    // The pending set takes copies first, because the next line moves both key and value away.
    // Assigning here also replaces a pending deletion of the same key.
    pending_.keys[k] = value;
    values_[std::move(k)] = std::move(value);
    ++version_;
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    // The same text as held: compared in place, without building a value to compare.
    if (const PrefValue* held = find(key)) {
        const auto* text = std::get_if<std::string>(held);
        if (text && *text == value) return;
    }
    set(key, std::string(value));
}

// Gives the writable entry for a key, or null when it is missing. The kept path does not compare
// the key with the slot's entry, so one slot must serve one key only.
PrefValue* PrefStore::locate(PrefSlot& slot, std::string_view key) const {
    const auto& mine = owner_.token;
    // Neither token ordering before the other means both share one control block. This works
    // without locking the weak pointer, even when its store is gone.
    const bool sameStore = !slot.owner.owner_before(mine) && !mine.owner_before(slot.owner);
    if (slot.entry && sameStore && slot.erasures == erasures_) {
        if (onKeyTouched) onKeyTouched(key);
        return &slot.entry->second;
    }
    if (onKeyTouched) onKeyTouched(key);
    auto it = const_cast<PrefEntries&>(values_).find(key);
    if (it == values_.end()) {
        slot.entry = nullptr;
        return nullptr;
    }
    // An unordered_map keeps its elements at the same address when it rehashes, so inserts leave
    // this pointer good and only erasures make it stale.
    slot.owner = mine;
    slot.erasures = erasures_;
    slot.entry = &*it;
    return &it->second;
}

void PrefStore::setThrough(PrefSlot& slot, std::string_view key, PrefValue value) {
    PrefValue* held = locate(slot, key);
    if (held && sameValue(*held, value)) return;
    // set() inserts the missing key but leaves the slot empty; the next locate() finds the new
    // entry and fills it.
    if (!held) {
        set(key, std::move(value));
        return;
    }
    pending_.keys[std::string(key)] = value;
    *held = std::move(value);
    ++version_;
}

std::int32_t PrefStore::getInt(PrefSlot& slot, std::string_view key, std::int32_t defaultValue) const {
    const PrefValue* v = locate(slot, key);
    if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
    return defaultValue;
}

void PrefStore::setInt(PrefSlot& slot, std::string_view key, std::int32_t value) {
    setThrough(slot, key, value);
}
void PrefStore::setFloat(PrefSlot& slot, std::string_view key, float value) {
    setThrough(slot, key, value);
}
void PrefStore::setString(PrefSlot& slot, std::string_view key, std::string_view value) {
    if (const PrefValue* held = locate(slot, key)) {
        const auto* text = std::get_if<std::string>(held);
        if (text && *text == value) return;
    }
    setThrough(slot, key, std::string(value));
}

bool PrefStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PrefStore::deleteKey(std::string_view key) {
    if (onKeyTouched) onKeyTouched(key);
    std::string k(key);
    values_.erase(k);
    ++erasures_;
    // Recorded even when the key was not in memory, and it replaces a pending write of that key.
    pending_.keys[std::move(k)] = std::nullopt;
    ++version_;
}

void PrefStore::deleteAll() {
    values_.clear();
    ++erasures_;
    ++version_;
    // Earlier key changes are covered by the clear. After a=1, deleteAll() and b=2, the pending
    // set holds the clear flag and only b.
    pending_.keys.clear();
    pending_.clearedAll = true;
}

bool PrefStore::commit() {
    if (pending_.empty()) return true;
    if (!persist(pending_)) {
        failure_ = persistFault();
        ++failedCommits_;
        return false;
    }
    pending_ = PrefChanges{};
    ++commits_;
    failure_ = {};
    return true;
}

bool MemoryPrefStore::persist(const PrefChanges& changes) {
    if (failCommits_) return false;
    // The clear must come first, since the keys hold what was written after it.
    if (changes.clearedAll) committed_.clear();
    for (const auto& [key, value] : changes.keys) {
        if (value)
            committed_[key] = *value;
        else
            committed_.erase(key);
    }
    return true;
}

}  // namespace tenfold
