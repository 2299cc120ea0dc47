// The save catalogue: every stored key of the game, declared once by the module that owns it, in
// sections. Each key names its kind, the value it reads as when missing or implausible (the first
// start), its plausible range, its value after a full reset, and where it appears in the state
// JSON and in the driver's `set` step. Saving, loading, the reset, the state JSON, `set` and
// `inspect` walk the sections; none of them names a key.
//
//   SaveSection& fight = catalog.section("fight", "Fight");
//   fight.key("lvl", SaveKind::Int).firstStart(1).range(1, kMaxPlausibleLevel).reset(1)
//        .state("/fight/lvl").settable(-1, "lvl", 1, kMaxPlausibleLevel, "needs 1 or more")
//        .bind([&c] { return SaveValue(c.lvl); }, [&c](const SaveValue& v) { c.lvl = v.asInt32(); });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/BigNum.h"
#include "core/GuardSettings.h"
#include "platform/PrefStore.h"

namespace tenfold {

enum class SaveKind {
    Int,         // a 32-bit integer entry
    Flag,        // an integer entry, 1 for true (anything else reads as false)
    Float,       // a float entry
    Level,       // a text entry holding an unsigned 64-bit decimal
    Big,         // a text entry holding a decimal big integer
    GuardedBig,  // a big integer in guarded storage (hashed key, masked value, companion check)
    Text,        // a text entry
};

// A value of a key: int64 for Int and Flag, uint64 for Level, double for Float, BigNum for Big
// and GuardedBig, a string for Text.
class SaveValue {
public:
    SaveValue() = default;
    SaveValue(std::int64_t v) : v_(v) {}
    SaveValue(std::int32_t v) : v_(static_cast<std::int64_t>(v)) {}
    SaveValue(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    SaveValue(std::uint64_t v) : v_(v) {}
    SaveValue(double v) : v_(v) {}
    SaveValue(BigNum v) : v_(std::move(v)) {}
    SaveValue(std::string v) : v_(std::move(v)) {}
    SaveValue(const char* v) : v_(std::string(v)) {}

    std::int64_t asInt() const;
    std::int32_t asInt32() const;  // clamped to the 32-bit range
    bool asFlag() const { return asInt() != 0; }
    std::uint64_t asLevel() const;
    double asFloat() const;
    BigNum asBig() const;
    std::string asText() const;
    bool operator==(const SaveValue& other) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, BigNum, std::string> v_;
};

// What reading one key from a store found.
struct SaveRead {
    enum class Status { Missing, Ok, WrongKind, Unreadable, OutOfRange, FailsGuard };
    SaveValue value;  // the stored value, or the first-start value when it is not Ok
    Status status = Status::Missing;
    std::string problem;  // in plain words when the entry is there but does not read
};

class SaveKey {
public:
    SaveKey(std::string storeKey, SaveKind kind);

    SaveKey& firstStart(SaveValue v);
    SaveKey& range(std::int64_t lo, std::int64_t hi);  // Int and Level: outside reads as missing
    // An Int outside its range reads as this value instead of as missing (where missing would
    // give something away).
    SaveKey& outsideReads(SaveValue v);
    // What play can reach, for an Int key: an imported save text with a value outside it is refused.
    // Without it the `set` step's range (when it has one) bounds the import; the load keeps range().
    SaveKey& reachable(std::int64_t lo, std::int64_t hi);
    SaveKey& reset(SaveValue v);              // the full reset's value; without one it stays
    SaveKey& state(std::string jsonPointer);  // "/heroes/3/lvlNow"
    // The `set` step reaches it: the element index of its section's part (or -1) and its field
    // (empty for a part that is one value); the whole numbers accepted and the words after
    // "<part>.<field> " when a value is refused.
    SaveKey& settable(std::int64_t index, std::string field, std::int64_t lo = 0, std::int64_t hi = 0,
                      std::string refusal = {});
    // The `set` step refuses a value of the right kind that this check refuses (a text that is no
    // moment, say).
    SaveKey& accepts(std::function<bool(const SaveValue&)> check);
    SaveKey& onlyRises();                        // a save never lowers the stored value
    SaveKey& storedWhen(std::function<bool()>);  // skipped by the save when false
    SaveKey& label(std::string text);            // the element it belongs to, for `inspect`
    // A credential: tools that show or carry the save (`inspect`, an export) leave its value out.
    SaveKey& secret();
    SaveKey& bind(std::function<SaveValue()> get, std::function<void(const SaveValue&)> set);

    const std::string& storeKey() const { return storeKey_; }
    SaveKind kind() const { return kind_; }
    const SaveValue& firstStartValue() const { return firstStart_; }
    const std::optional<SaveValue>& resetValue() const { return reset_; }
    const std::string& statePath() const { return state_; }
    const std::string& label() const { return label_; }
    std::int64_t lo() const { return lo_; }  // the plausible range of an Int key, or a Level key
    std::int64_t hi() const { return hi_; }  // that was given one
    bool ranged() const { return ranged_; }
    // The values play can reach (Int keys), if any bound is known.
    std::optional<std::pair<std::int64_t, std::int64_t>> reachableRange() const;
    bool isSecret() const { return secret_; }
    bool bound() const { return static_cast<bool>(get_); }
    bool isStored() const { return !storedWhen_ || storedWhen_(); }
    bool isAccepted(const SaveValue& v) const { return !accepts_ || accepts_(v); }

    // The running game's value, and changing it.
    SaveValue get() const { return get_(); }
    void set(const SaveValue& v) const { set_(v); }

    SaveRead read(const PrefStore& store, const GuardSettings& guard) const;
    void write(PrefStore& store, const GuardSettings& guard, const SaveValue& v) const;

    struct SetTarget {
        std::int64_t index = -1;
        std::string field;
        std::int64_t lo = 0, hi = 0;
        std::string refusal;
    };
    const std::optional<SetTarget>& setTarget() const { return setTarget_; }

private:
    friend class SaveSection;
    std::string storeKey_;
    SaveKind kind_;
    SaveValue firstStart_;
    std::int64_t lo_ = INT32_MIN, hi_ = INT32_MAX;
    bool ranged_ = false;  // a Level key is checked only against a range it was given
    std::optional<SaveValue> outsideReads_;
    std::optional<std::pair<std::int64_t, std::int64_t>> reachable_;
    std::optional<SaveValue> reset_;
    std::string state_;
    std::optional<SetTarget> setTarget_;
    bool onlyRises_ = false;
    std::function<bool()> storedWhen_;
    std::function<bool(const SaveValue&)> accepts_;
    std::string label_;
    bool secret_ = false;
    std::function<SaveValue()> get_;
    std::function<void(const SaveValue&)> set_;

    // What the last write made of its value, so a save of the value it wrote before neither hashes
    // the guarded keys again nor formats the number again.
    struct Written {
        bool valid = false;
        BigNum value;
        GuardSettings guard;
        std::string text, check;  // the stored text (masked for a guarded key) and its companion's
    };
    mutable Written written_;
    mutable std::string guardedKey_, companionKey_;        // a guarded key's two store keys, once known
    mutable PrefSlot slot_, guardedSlot_, companionSlot_;  // where the save last found its entries
    const Written& written(PrefStore& store, const GuardSettings& guard, BigNum value) const;
};

// What a load knows besides the store: the seconds since the last save on the device clock.
struct LoadContext {
    std::int64_t secondsAway = 0;
};

class SaveSection {
public:
    SaveSection(std::string name, std::string title) : name_(std::move(name)), title_(std::move(title)) {}

    SaveKey& key(std::string storeKey, SaveKind kind);

    // How the driver's `set` step reaches the section's settable keys.
    struct SetPart {
        std::string name;                   // "heroes"
        std::string indexField;             // "slot" for a list of elements; empty otherwise
        std::string elementError;           // "each hero needs a slot of the roster"
        std::string unknownWord = "field";  // "purse: unknown currency 'x'"
    };
    std::optional<SetPart> setPart;
    // True when the store holds the section in an older, plain form (guarded keys as plain texts).
    std::function<bool(const PrefStore&)> olderFormat;
    // Replaces reading the section's keys one by one (an older stored format, say).
    std::function<void(PrefStore&, const GuardSettings&, const LoadContext&)> customLoad;
    // Runs after the section's keys were read (derived values, time away).
    std::function<void(const LoadContext&)> afterLoad;
    // Runs after the `set` step changed any key of the section (the game recounts what follows).
    std::function<void()> afterSet;
    // Runs after the full reset set the declared reset values.
    std::function<void()> afterReset;

    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }
    const std::vector<std::unique_ptr<SaveKey>>& keys() const { return keys_; }

    void save(PrefStore& store, const GuardSettings& guard) const;
    void load(PrefStore& store, const GuardSettings& guard, const LoadContext& context) const;
    void reset() const;

private:
    std::string name_;
    std::string title_;
    std::vector<std::unique_ptr<SaveKey>> keys_;
};

// A value as the state JSON and `inspect` show it: a number for Int, Float and Level, true or
// false for Flag, a decimal or plain text for Big, GuardedBig and Text.
nlohmann::json toJson(SaveKind kind, const SaveValue& v);

// A plain decimal big integer under a key; nothing when missing or unreadable.
std::optional<BigNum> readPlainBig(const PrefStore& store, std::string_view key);

// Store keys of the heroes, artifacts and the like are their prefix and an id ("lvlNow12").
std::string storeKeyOf(std::string_view prefix, std::int64_t id);

class SaveCatalog {
public:
    SaveSection& section(std::string name, std::string title);
    // A section that stands right after another in the save, its text and `inspect`, whichever
    // module declares first: the records of the roster, the artifacts and the elevations follow the
    // purse although their folders' modules come later.
    SaveSection& section(std::string name, std::string title, std::string follows);
    const std::vector<std::unique_ptr<SaveSection>>& sections() const { return sections_; }
    const SaveSection* find(std::string_view name) const;
    bool empty() const { return sections_.empty(); }
    void clear() {
        sections_.clear();
        declared_.clear();
    }

    void save(PrefStore& store, const GuardSettings& guard) const;
    void load(PrefStore& store, const GuardSettings& guard, const LoadContext& context) const;
    void reset() const;

    // Runs after any `set` step that changed something, after the sections' own hooks.
    std::vector<std::function<void()>> afterAnySet;

private:
    struct Declared {
        SaveSection* section;
        std::string follows;
    };
    void place();

    std::vector<std::unique_ptr<SaveSection>> sections_;
    std::vector<Declared> declared_;  // in the order of declaration
};

}  // namespace tenfold
