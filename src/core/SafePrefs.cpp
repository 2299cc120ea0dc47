/*
 * Writes each value as a masked main entry plus a companion hash, and on reading unmasks the main
 * entry, hashes the result again and compares. Ints and floats share one verified read, while big
 * integers follow the same path as decimal text. Writer and reader need the same GuardSettings,
 * because the salt and the multiplier enter both entries.
 */
#include "core/SafePrefs.h"

#include <bit>
#include <variant>

#include "platform/Sha256.h"

namespace tenfold {
namespace {

const PrefValue* findEntry(const PrefStore& store, const std::string& key) {
    const auto& entries = store.entries();
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

template <typename T>
const T* findEntryOf(const PrefStore& store, const std::string& key) {
    const PrefValue* entry = findEntry(store, key);
    return entry ? std::get_if<T>(entry) : nullptr;
}

}  // namespace

std::string SafePrefs::StringHash(std::string_view text) {
    return sha256Hex(text);
}

// The main entry of a logical key "_K" would land on the companion of "K", so no two logical keys
// may differ only by a leading underscore.
std::string SafePrefs::CompanionKey(std::string_view key) {
    std::string companion;
    companion.reserve(key.size() + 1);
    companion += '_';
    companion += key;
    return StringHash(companion);
}

std::int32_t SafePrefs::IntHash(std::int32_t x) const {
    const auto multiplier = static_cast<std::uint32_t>(settings_.multiplier);
    const auto mixRound = [multiplier](std::int32_t v) {
        // The shift runs on the signed value and copies the sign bit down; the product is taken
        // unsigned, where overflow wraps instead of being undefined. Changing either changes the
        // hash, and stored pairs stop matching.
        const auto shifted = static_cast<std::uint32_t>(v ^ (v >> 16));
        return static_cast<std::int32_t>(shifted * multiplier);
    };
    x = mixRound(x);
    x = mixRound(x);
    return x ^ (x >> 16);
}

BigNum SafePrefs::IntHash(const BigNum& x) const {
    const std::int32_t multiplier = settings_.multiplier;
    BigNum h = (x ^ (x >> 16)) * multiplier;
    h = (h ^ (h >> 16)) * multiplier;
    return h ^ (h >> 16);
}

void SafePrefs::SetInt(std::string_view key, std::int32_t value) {
    store_.setInt(StringHash(key), value ^ settings_.salt);
    store_.setInt(CompanionKey(key), IntHash(value));
}

// Returns nothing on any mismatch instead of a default, so callers can tell a failed check from a
// stored number that equals their default.
std::optional<std::int32_t> SafePrefs::ReadVerifiedInt(std::string_view key) const {
    const std::int32_t* masked = findEntryOf<std::int32_t>(store_, StringHash(key));
    if (!masked) return std::nullopt;  // missing, or not an int entry at all
    const std::int32_t value = *masked ^ settings_.salt;

    const std::string companionKey = CompanionKey(key);
    std::int32_t storedHash = 0;  // a missing companion reads as 0
    // A companion of another kind is refused outright, whereas an absent one is compared as 0,
    // which is also the hash of the value 0.
    if (findEntry(store_, companionKey)) {
        const std::int32_t* hash = findEntryOf<std::int32_t>(store_, companionKey);
        if (!hash) return std::nullopt;
        storedHash = *hash;
    }
    if (storedHash != IntHash(value)) return std::nullopt;
    return value;
}

std::int32_t SafePrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadVerifiedInt(key).value_or(defaultValue);
}

void SafePrefs::SetFloat(std::string_view key, float value) {
    SetInt(key, std::bit_cast<std::int32_t>(value));
}

float SafePrefs::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<std::int32_t> pattern = ReadVerifiedInt(key);
    // The default is returned as it is and never passes through the bit pattern.
    return pattern ? std::bit_cast<float>(*pattern) : defaultValue;
}

void SafePrefs::SetBigInt(std::string_view key, const BigNum& value) {
    store_.setString(StringHash(key), (value ^ settings_.salt).toString());
    store_.setString(CompanionKey(key), IntHash(value).toString());
}

BigNum SafePrefs::GetBigInt(std::string_view key, const BigNum& defaultValue) const {
    const std::string mainKey = StringHash(key);
    if (!store_.hasKey(mainKey)) return defaultValue;
    const std::string* maskedText = findEntryOf<std::string>(store_, mainKey);
    const std::string* hashText = findEntryOf<std::string>(store_, CompanionKey(key));
    // Unlike the int read, a missing companion is refused here even when the value is 0.
    if (!maskedText || !hashText) return defaultValue;
    const std::optional<BigNum> masked = BigNum::parse(*maskedText);
    const std::optional<BigNum> storedHash = BigNum::parse(*hashText);
    if (!masked || !storedHash) return defaultValue;
    // The hash covers the plain number, so the mask has to come off before the comparison.
    BigNum value = *masked ^ settings_.salt;
    if (*storedHash != IntHash(value)) return defaultValue;
    return value;
}

bool SafePrefs::HasKey(std::string_view key) const {
    return store_.hasKey(StringHash(key));
}

void SafePrefs::DeleteKey(std::string_view key) {
    store_.deleteKey(StringHash(key));
    store_.deleteKey(CompanionKey(key));
}

}  // namespace tenfold
