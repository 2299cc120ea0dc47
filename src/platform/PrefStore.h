// The persistent key-value store: 32-bit integers, floats and texts under text keys.
//
// Reads always come from memory. Writes change memory at once and are collected as pending
// changes; commit() hands them to the back end in one go (the SQLite back end commits them as one
// transaction), so everything written within one frame lands together or not at all.
// A read of the wrong kind (an int read of a text entry) gives the default, as a missing key does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/StoreFault.h"

namespace tenfold {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// Keys are looked up by string_view without building a std::string each time.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PrefEntries = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// What changed since the last commit: a key maps to its new value, or to nothing when deleted.
struct PrefChanges {
    bool clearedAll = false;
    std::map<std::string, std::optional<PrefValue>> keys;  // ordered, so commits are reproducible
    bool empty() const { return !clearedAll && keys.empty(); }
};

class PrefStore;

// A store's identity for its kept slots: a copied or moved-into store is another store.
class PrefStoreToken {
public:
    PrefStoreToken() = default;
    PrefStoreToken(const PrefStoreToken&) {}
    PrefStoreToken& operator=(const PrefStoreToken&) {
        token = std::make_shared<const char>('s');
        return *this;
    }
    std::shared_ptr<const char> token = std::make_shared<const char>('s');
};

// Where one key's entry lives in a store, kept by a writer that writes the same keys again and
// again (the autosave) so that it does not look the key up each time. It stays good until the
// store deletes an entry; a slot of another store, or of one that is gone, is looked up again.
class PrefSlot {
private:
    friend class PrefStore;
    std::weak_ptr<const char> owner;
    std::uint64_t erasures = 0;
    std::pair<const std::string, PrefValue>* entry = nullptr;
};

class PrefStore {
public:
    virtual ~PrefStore() = default;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // A write of the value the key already holds changes nothing and is not committed.
    bool hasKey(std::string_view key) const;
    // The same through a kept slot of the key: the same values, reads heard and changes pending.
    std::int32_t getInt(PrefSlot& slot, std::string_view key, std::int32_t defaultValue = 0) const;
    void setInt(PrefSlot& slot, std::string_view key, std::int32_t value);
    void setFloat(PrefSlot& slot, std::string_view key, float value);
    void setString(PrefSlot& slot, std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Hands the pending changes to the back end; on failure they stay pending for the next commit.
    bool commit();
    bool hasPendingChanges() const { return !pending_.empty(); }
    // Why the last commit failed; no problem after a good commit. While it fails the frames stop
    // committing and the next save tries again, so a full disk is not hammered sixty times a second.
    const StoreFault& failure() const { return failure_; }
    bool failing() const { return !failure_.ok(); }
    std::uint64_t failedCommits() const { return failedCommits_; }
    std::size_t size() const { return values_.size(); }
    const PrefEntries& entries() const { return values_; }
    std::uint64_t commitCount() const { return commits_; }
    // Test hook: hears every key read, written or deleted through the calls above.
    std::function<void(std::string_view)> onKeyTouched;
    // Rises with every change to what the store holds, so a reader can keep a value it derived
    // until the store changes.
    std::uint64_t version() const { return version_; }

protected:
    virtual bool persist(const PrefChanges& changes) = 0;
    // Why persist() just failed, in the back end's words.
    virtual StoreFault persistFault() const { return {StoreProblem::Io, "the store could not be written"}; }
    // Back ends fill memory with what they hold when they open.
    void loadEntry(std::string key, PrefValue value) {
        values_[std::move(key)] = std::move(value);
        ++version_;
    }

private:
    void set(std::string_view key, PrefValue value);
    const PrefValue* find(std::string_view key) const;
    PrefValue* locate(PrefSlot& slot, std::string_view key) const;
    void setThrough(PrefSlot& slot, std::string_view key, PrefValue value);

    PrefEntries values_;
    PrefChanges pending_;
    std::uint64_t commits_ = 0;
    StoreFault failure_;
    std::uint64_t failedCommits_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t erasures_ = 0;  // entries deleted so far: a kept slot may point at one of them
    PrefStoreToken owner_;
};

// The store for tests and for runs that must leave nothing on disk.
class MemoryPrefStore : public PrefStore {
public:
    // Takes every entry of another store, as a process that reopens the same data would see it.
    void copyFrom(const PrefStore& other) {
        for (const auto& [key, value] : other.entries()) open(key, value);
    }
    // Takes only what another store in memory had committed, as a process that died before its
    // next commit leaves it.
    void copyCommittedFrom(const MemoryPrefStore& other) {
        for (const auto& [key, value] : other.committed_) open(key, value);
    }
    // Test hook: make the next commits fail, as a full disk would.
    void failCommits(bool fail) { failCommits_ = fail; }

protected:
    bool persist(const PrefChanges& changes) override;
    StoreFault persistFault() const override {
        return {StoreProblem::DiskFull, "store in memory: commits fail as on a full disk (test)"};
    }

private:
    void open(const std::string& key, const PrefValue& value) {
        loadEntry(key, value);
        committed_[key] = value;
    }
    bool failCommits_ = false;
    PrefEntries committed_;  // what the commits have handed over
};

}  // namespace tenfold
