#include "platform/PrefStore.h"

namespace tenfold {

const PrefValue* PrefStore::find(std::string_view key) const {
    auto it = values_.find(std::string(key));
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
    std::string k(key);
    pending_.keys[k] = value;
    values_[std::move(k)] = std::move(value);
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool PrefStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PrefStore::deleteKey(std::string_view key) {
    std::string k(key);
    values_.erase(k);
    pending_.keys[std::move(k)] = std::nullopt;
}

void PrefStore::deleteAll() {
    values_.clear();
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

}  // namespace tenfold
