/*
 * Moves the game's state between the preference store and the running game through declared keys.
 * A catalog runs its sections in their placed order and a section walks its keys: saving takes a
 * bound key's current value from its getter and writes it in the form of its kind, while loading
 * reads and checks the entry and hands the result to the setter. A read that fails still yields a
 * value, with a status and a problem text beside it, so one bad entry doesn't hold up the rest.
 * Keys that are not bound are passed over by save, load and reset.
 */
#include "core/SaveCatalog.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

#include "core/SafePrefs.h"

namespace tenfold {
namespace {

// Joins several lambdas into one visitor for std::visit, which picks the overload by the type
// held. Without the using line, the call operators of the separate bases would be ambiguous.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambdas' unnamed types be deduced from the braces.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Takes the whole text or nothing: "12" gives 12, while an empty text, "12x", "-1" and a number
// past 64 bits all give nullopt. The check that ptr reached the end is what turns "12x" away.
std::optional<std::uint64_t> parseLevel(const std::string& text) {
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::string kindOf(const PrefValue& v) {
    if (std::holds_alternative<std::int32_t>(v)) return "a whole number";
    if (std::holds_alternative<float>(v)) return "a fraction";
    return "a text";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SaveValue

std::int64_t SaveValue::asInt() const {
    // Converts whatever is held without failing: a level above the signed maximum is cut to that
    // maximum, a fraction loses its decimals, and a text or a big number that doesn't fit gives 0.
    return std::visit(Overloaded{[](std::int64_t v) { return v; },
                                 [](std::uint64_t v) {
                                     return static_cast<std::int64_t>(std::min<std::uint64_t>(
                                         v, std::numeric_limits<std::int64_t>::max()));
                                 },
                                 [](double v) { return static_cast<std::int64_t>(v); },
                                 [](const BigNum& v) {
                                     return mpz_fits_slong_p(v.mpz())
                                                ? static_cast<std::int64_t>(mpz_get_si(v.mpz()))
                                                : std::int64_t{0};
                                 },
                                 [](const std::string&) { return std::int64_t{0}; }},
                      v_);
}

std::int32_t SaveValue::asInt32() const {
    // Cuts to the nearest 32-bit bound instead of wrapping, so 3000000000 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        asInt(), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint64_t SaveValue::asLevel() const {
    // A held level is returned directly because asInt would cut its upper half; negative numbers
    // of the other types become 0.
    if (const auto* v = std::get_if<std::uint64_t>(&v_)) return *v;
    const std::int64_t i = asInt();
    return i < 0 ? 0 : static_cast<std::uint64_t>(i);
}

double SaveValue::asFloat() const {
    if (const auto* v = std::get_if<double>(&v_)) return *v;
    return static_cast<double>(asInt());
}

BigNum SaveValue::asBig() const {
    if (const auto* v = std::get_if<BigNum>(&v_)) return *v;
    // Goes through decimal text to keep levels above the signed 64-bit maximum exact, which the
    // asInt path below would cut.
    if (const auto* v = std::get_if<std::uint64_t>(&v_))
        return BigNum::parse(std::to_string(*v)).value_or(BigNum());
    return BigNum(asInt());
}

std::string SaveValue::asText() const {
    // A fraction gets the six decimals of std::to_string, so 0.1234567 becomes 0.123457; the exact
    // value comes from asFloat.
    return std::visit(
        Overloaded{[](std::int64_t v) { return std::to_string(v); },
                   [](std::uint64_t v) { return std::to_string(v); },
                   [](double v) { return std::to_string(v); }, [](const BigNum& v) { return v.toString(); },
                   [](const std::string& v) { return v; }},
        v_);
}

bool SaveValue::operator==(const SaveValue& other) const {
    // The held type counts too: a signed 0 and a level 0 are not equal.
    return v_ == other.v_;
}

// ---------------------------------------------------------------------------------------------
// SaveKey

SaveKey::SaveKey(std::string storeKey, SaveKind kind) : storeKey_(std::move(storeKey)), kind_(kind) {
    // Gives the first-start value the type that belongs to the kind. Reads return it when the
    // entry is missing or fails a check, unless firstStart replaces it.
    switch (kind) {
        case SaveKind::Int:
        case SaveKind::Flag:
            firstStart_ = std::int64_t{0};
            break;
        case SaveKind::Float:
            firstStart_ = 0.0;
            break;
        case SaveKind::Level:
            firstStart_ = std::uint64_t{0};
            break;
        case SaveKind::Big:
        case SaveKind::GuardedBig:
            firstStart_ = BigNum();
            break;
        case SaveKind::Text:
            firstStart_ = std::string();
            break;
    }
}

SaveKey& SaveKey::firstStart(SaveValue v) {
    firstStart_ = std::move(v);
    return *this;
}
// The bounds are inclusive and are checked when an Int or Level entry is read; read applies them
// to no other kind, and write doesn't apply them at all.
SaveKey& SaveKey::range(std::int64_t lo, std::int64_t hi) {
    lo_ = lo;
    hi_ = hi;
    ranged_ = true;
    return *this;
}
SaveKey& SaveKey::reachable(std::int64_t lo, std::int64_t hi) {
    reachable_ = std::pair{lo, hi};
    return *this;
}
std::optional<std::pair<std::int64_t, std::int64_t>> SaveKey::reachableRange() const {
    // An explicitly declared range wins over the bounds given to settable. Bounds of 0 and 0 there
    // count as none, so such a key has no reachable range.
    if (reachable_) return reachable_;
    if (setTarget_ && (setTarget_->lo != 0 || setTarget_->hi != 0))
        return std::pair{setTarget_->lo, setTarget_->hi};
    return std::nullopt;
}
SaveKey& SaveKey::reset(SaveValue v) {
    reset_ = std::move(v);
    return *this;
}
SaveKey& SaveKey::outsideReads(SaveValue v) {
    outsideReads_ = std::move(v);
    return *this;
}

SaveKey& SaveKey::state(std::string jsonPointer) {
    state_ = std::move(jsonPointer);
    return *this;
}
SaveKey& SaveKey::settable(std::int64_t index, std::string field, std::int64_t lo, std::int64_t hi,
                           std::string refusal) {
    setTarget_ = SetTarget{index, std::move(field), lo, hi, std::move(refusal)};
    return *this;
}
SaveKey& SaveKey::accepts(std::function<bool(const SaveValue&)> check) {
    accepts_ = std::move(check);
    return *this;
}
SaveKey& SaveKey::onlyRises() {
    onlyRises_ = true;
    return *this;
}
SaveKey& SaveKey::storedWhen(std::function<bool()> when) {
    storedWhen_ = std::move(when);
    return *this;
}
SaveKey& SaveKey::label(std::string text) {
    label_ = std::move(text);
    return *this;
}
SaveKey& SaveKey::secret() {
    secret_ = true;
    return *this;
}
SaveKey& SaveKey::bind(std::function<SaveValue()> get, std::function<void(const SaveValue&)> set) {
    get_ = std::move(get);
    set_ = std::move(set);
    return *this;
}

SaveRead SaveKey::read(const PrefStore& store, const GuardSettings& guard) const {
    SaveRead r;
    // Set before any check, so every early return below carries a usable value whatever its
    // status.
    r.value = firstStart_;
    if (kind_ == SaveKind::GuardedBig) {
        // SafePrefs takes a store it may change, hence the cast; only its const HasKey and
        // GetBigInt are called here, so the store is left as it was.
        const SafePrefs guarded(const_cast<PrefStore&>(store), guard);
        if (!guarded.HasKey(storeKey_)) return r;
        // A sentinel that no stored value can produce tells a failed check apart.
        const BigNum sentinel = -(pow(BigNum(10), 40));
        // GetBigInt reports a mismatch only by returning the caller's default, so the default
        // passed in must be told apart from real values. With 0, a failed check would look like an
        // empty purse.
        const BigNum v = guarded.GetBigInt(storeKey_, sentinel);
        if (v == sentinel) {
            r.status = SaveRead::Status::FailsGuard;
            r.problem = "the guarded entry and its companion do not match";
            return r;
        }
        r.value = v;
        r.status = SaveRead::Status::Ok;
        return r;
    }
    // Looks at the raw entry rather than a typed getter's result, which lets an entry of the wrong
    // kind be reported apart from a missing one.
    const auto it = store.entries().find(storeKey_);
    if (it == store.entries().end()) return r;
    const PrefValue& stored = it->second;
    auto wrongKind = [&](const char* wanted) {
        r.status = SaveRead::Status::WrongKind;
        r.problem = "holds " + kindOf(stored) + " where " + wanted + " belongs; reads as missing";
        return r;
    };
    switch (kind_) {
        case SaveKind::Int:
        case SaveKind::Flag: {
            const auto* v = std::get_if<std::int32_t>(&stored);
            if (!v) return wrongKind("a whole number");
            if (kind_ == SaveKind::Flag) {
                // Only a stored 1 is true; 0, 2 or -1 all read as false, and a flag is not checked
                // against the range.
                r.value = std::int64_t{*v == 1 ? 1 : 0};
            } else if (*v < lo_ || *v > hi_) {
                r.status = SaveRead::Status::OutOfRange;
                r.problem = std::to_string(*v) + " lies outside " + std::to_string(lo_) + " to " +
                            std::to_string(hi_) + "; reads as " +
                            (outsideReads_ ? std::to_string(outsideReads_->asInt()) : std::string("missing"));
                // With a range of 0 to 100 and outsideReads(100), a stored 150 reads as 100;
                // without outsideReads it reads as the first-start value. The status is OutOfRange
                // either way.
                if (outsideReads_) r.value = *outsideReads_;
                return r;
            } else {
                r.value = std::int64_t{*v};
            }
            break;
        }
        case SaveKind::Float: {
            const auto* v = std::get_if<float>(&stored);
            if (!v) return wrongKind("a fraction");
            r.value = static_cast<double>(*v);
            break;
        }
        case SaveKind::Level:
        case SaveKind::Big:
        case SaveKind::Text: {
            const auto* v = std::get_if<std::string>(&stored);
            if (!v) return wrongKind("a text");
            if (kind_ == SaveKind::Text) {
                r.value = *v;
            } else if (kind_ == SaveKind::Level) {
                auto level = parseLevel(*v);
                if (!level) {
                    r.status = SaveRead::Status::Unreadable;
                    r.problem = "'" + *v + "' is not an unsigned 64-bit level; reads as missing";
                    return r;
                }
                // Levels are unsigned, so negative bounds are raised to 0 before the comparison;
                // cast as they are, they would turn into huge numbers. A key without a declared
                // range takes any 64-bit level.
                if (ranged_ && (*level < static_cast<std::uint64_t>(std::max<std::int64_t>(lo_, 0)) ||
                                *level > static_cast<std::uint64_t>(std::max<std::int64_t>(hi_, 0)))) {
                    r.status = SaveRead::Status::OutOfRange;
                    r.problem = std::to_string(*level) + " lies outside " + std::to_string(lo_) + " to " +
                                std::to_string(hi_) + "; reads as missing";
                    return r;
                }
                r.value = *level;
            } else {
                auto big = BigNum::parse(*v);
                if (!big) {
                    r.status = SaveRead::Status::Unreadable;
                    r.problem = "'" + *v + "' is not a decimal whole number; reads as missing";
                    return r;
                }
                r.value = *big;
            }
            break;
        }
        case SaveKind::GuardedBig:
            break;
    }
    // Reached only once a value has passed its checks, since each failure above returns with its
    // own status.
    r.status = SaveRead::Status::Ok;
    return r;
}

void SaveKey::write(PrefStore& store, const GuardSettings& guard, const SaveValue& v) const {
    switch (kind_) {
        case SaveKind::Int:
            // A rising key keeps the larger number: with 7 stored, 5 is dropped and 9 is written.
            // A missing entry counts as 0, so a first value of 0 or less stores nothing. Other
            // kinds ignore onlyRises.
            if (onlyRises_ && store.getInt(slot_, storeKey_, 0) >= v.asInt32()) return;
            store.setInt(slot_, storeKey_, v.asInt32());
            break;
        case SaveKind::Flag:
            store.setInt(slot_, storeKey_, v.asFlag() ? 1 : 0);
            break;
        case SaveKind::Float:
            store.setFloat(slot_, storeKey_, static_cast<float>(v.asFloat()));
            break;
        case SaveKind::Level:
            store.setString(slot_, storeKey_, std::to_string(v.asLevel()));
            break;
        case SaveKind::Big:
            store.setString(slot_, storeKey_, written(store, guard, v.asBig()).text);
            break;
        case SaveKind::GuardedBig: {
            // The two hashed names depend only on the store key, so they are computed at the first
            // write and kept for later ones.
            if (guardedKey_.empty()) {
                guardedKey_ = SafePrefs::StringHash(storeKey_);
                companionKey_ = SafePrefs::CompanionKey(storeKey_);
            }
            const Written& w = written(store, guard, v.asBig());
            // Value and companion must be written together: a read that finds them out of step
            // reports FailsGuard and gives the first-start value.
            store.setString(guardedSlot_, guardedKey_, w.text);
            store.setString(companionSlot_, companionKey_, w.check);
            break;
        }
        case SaveKind::Text:
            store.setString(slot_, storeKey_, v.asText());
            break;
    }
}

const SaveKey::Written& SaveKey::written(PrefStore& store, const GuardSettings& guard, BigNum value) const {
    // Keeps the texts of the last number, so a save of an unchanged value skips the decimal
    // conversion and the hash. The returned reference points into this key's own cache and its
    // contents change with the next call for another value.
    Written& w = written_;
    // The guarded texts depend on the salt and multiplier as well as on the number, so another
    // guard makes the kept texts stale.
    const bool sameGuard = w.guard.salt == guard.salt && w.guard.multiplier == guard.multiplier;
    if (w.valid && sameGuard && w.value == value) return w;
    if (kind_ == SaveKind::GuardedBig) {
        // As SafePrefs::SetBigInt stores it.
        w.text = (value ^ guard.salt).toString();
        // The check is hashed from the plain number, not the masked one; the reading side unmasks
        // first and then compares.
        w.check = SafePrefs(store, guard).IntHash(value).toString();
    } else {
        w.text = value.toString();
    }
    w.value = std::move(value);
    w.guard = guard;
    w.valid = true;
    return w;
}

// ---------------------------------------------------------------------------------------------
// SaveSection and SaveCatalog

nlohmann::json toJson(SaveKind kind, const SaveValue& v) {
    // Big numbers go out as text, which keeps digits that a JSON reader's number type could lose.
    switch (kind) {
        case SaveKind::Int:
            return v.asInt();
        case SaveKind::Flag:
            return v.asFlag();
        case SaveKind::Float:
            return v.asFloat();
        case SaveKind::Level:
            return v.asLevel();
        case SaveKind::Big:
        case SaveKind::GuardedBig:
        case SaveKind::Text:
            return v.asText();
    }
    return nullptr;
}

std::optional<BigNum> readPlainBig(const PrefStore& store, std::string_view key) {
    // Missing and unparsable entries both give nullopt, so a caller can't tell them apart here.
    if (!store.hasKey(key)) return std::nullopt;
    return BigNum::parse(store.getString(key));
}

SaveKey& SaveSection::key(std::string storeKey, SaveKind kind) {
    // Each key is allocated on its own, so the returned reference stays valid for chained settings
    // while more keys are added.
    keys_.push_back(std::make_unique<SaveKey>(std::move(storeKey), kind));
    return *keys_.back();
}

void SaveSection::save(PrefStore& store, const GuardSettings& guard) const {
    // A key left out here is not removed from the store; an entry written earlier stays as it was.
    for (const auto& k : keys_)
        if (k->bound() && k->isStored()) k->write(store, guard, k->get());
}

void SaveSection::load(PrefStore& store, const GuardSettings& guard, const LoadContext& context) const {
    // A custom load replaces the walk over the keys entirely and has to set whatever it wants
    // restored. The afterLoad hook runs in both cases, once the values are in place.
    if (customLoad) {
        customLoad(store, guard, context);
    } else {
        // The read's status is not looked at: a missing or damaged entry sets the key's fallback
        // value, so what the game held before the load is overwritten too.
        for (const auto& k : keys_)
            if (k->bound() && k->isStored()) k->set(k->read(store, guard).value);
    }
    if (afterLoad) afterLoad(context);
}

void SaveSection::reset() const {
    // Keys without a reset value keep what they hold. Only the running game changes here; the
    // store follows at the next save.
    for (const auto& k : keys_)
        if (k->bound() && k->resetValue()) k->set(*k->resetValue());
    if (afterReset) afterReset();
}

SaveSection& SaveCatalog::section(std::string name, std::string title) {
    return section(std::move(name), std::move(title), "");
}

SaveSection& SaveCatalog::section(std::string name, std::string title, std::string follows) {
    sections_.push_back(std::make_unique<SaveSection>(std::move(name), std::move(title)));
    SaveSection& made = *sections_.back();
    // The section lives behind its own pointer, so this address and the returned reference survive
    // the reordering in place().
    declared_.push_back({&made, std::move(follows)});
    place();
    return made;
}

// Orders the sections as declared, each one that follows another right behind it (and behind
// those that follow it already); one whose anchor is not declared keeps its place.
void SaveCatalog::place() {
    // Rebuilds the order from the declarations each time. With A and B declared, C following A
    // gives A, C, B; D also following A gives A, C, D, B; E following C then gives A, C, E, D, B.
    std::vector<std::unique_ptr<SaveSection>> owned = std::move(sections_);
    sections_.clear();
    // Moving a section out leaves a null pointer behind, so a second request for it returns
    // nothing.
    auto take = [&owned](const SaveSection* s) {
        for (auto& p : owned)
            if (p.get() == s) return std::move(p);
        return std::unique_ptr<SaveSection>();
    };
    auto declaredNamed = [this](const std::string& name) {
        for (const Declared& d : declared_)
            if (d.section->name() == name) return true;
        return false;
    };
    std::function<void(const SaveSection*)> emit = [&](const SaveSection* s) {
        auto p = take(s);
        if (!p) return;  // already placed: an anchor cycle
        sections_.push_back(std::move(p));
        // Recursion puts a follower's own followers right after it, before the next follower of
        // the same anchor.
        for (const Declared& d : declared_)
            if (!d.follows.empty() && d.follows == s->name()) emit(d.section);
    };
    // Starts from sections that follow nothing or whose anchor is not declared yet; the latter
    // move behind the anchor when its declaration runs place() again.
    for (const Declared& d : declared_)
        if (d.follows.empty() || !declaredNamed(d.follows)) emit(d.section);
    // Sections that follow one another in a ring have no starting point above; they are appended
    // here, as dropping them would destroy sections that declared_ still points to.
    for (auto& p : owned)
        if (p) sections_.push_back(std::move(p));
}

std::string storeKeyOf(std::string_view prefix, std::int64_t id) {
    // Joins prefix and number with nothing between them: "lvl" and 12 give "lvl12".
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

const SaveSection* SaveCatalog::find(std::string_view name) const {
    // Returns the first section of that name in placed order, or null; the catalog keeps
    // ownership.
    for (const auto& s : sections_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void SaveCatalog::save(PrefStore& store, const GuardSettings& guard) const {
    for (const auto& s : sections_) s->save(store, guard);
}

void SaveCatalog::load(PrefStore& store, const GuardSettings& guard, const LoadContext& context) const {
    // Sections load one after another, so an afterLoad hook sees the loaded values of earlier
    // sections but not yet those of later ones. A section that needs another's values has to be
    // placed behind it.
    for (const auto& s : sections_) s->load(store, guard, context);
}

void SaveCatalog::reset() const {
    // Runs in the same order as load, so an afterReset hook finds earlier sections already reset.
    for (const auto& s : sections_) s->reset();
}

}  // namespace tenfold
