// Guarded storage: values in the preference store under hashed keys, masked with a fixed salt,
// each with a companion entry holding a hash of the value. A read that finds the pair
// inconsistent (edited, half-written, foreign, unparsable, or of the wrong kind) gives the
// caller's default; nothing is logged and the entries stay until the next write replaces them.
//
// Layout for a logical key K:
//   main       StringHash(K)        int: number XOR salt      big: decimal text of (number XOR salt)
//   companion  StringHash("_" + K)  int: IntHash(number)      big: decimal text of IntHash(number)
// A float is stored through its IEEE single-precision bit pattern read as a signed 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigNum.h"
#include "core/GuardSettings.h"
#include "platform/PrefStore.h"

namespace tenfold {

class SafePrefs {
public:
    explicit SafePrefs(PrefStore& store, GuardSettings settings = GuardSettings::kDefault)
        : store_(store), settings_(settings) {}

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;

    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
    float GetFloat(std::string_view key, float defaultValue) const;

    void SetBigInt(std::string_view key, const BigNum& value);
    BigNum GetBigInt(std::string_view key) const { return GetBigInt(key, BigNum()); }
    BigNum GetBigInt(std::string_view key, const BigNum& defaultValue) const;

    // True when the main entry exists; its value is verified only by the next read.
    bool HasKey(std::string_view key) const;
    // Removes the main entry and its companion.
    void DeleteKey(std::string_view key);

    // SHA-256 of the text's UTF-8 bytes as 64 upper-case hexadecimal digits.
    static std::string StringHash(std::string_view text);
    // Two rounds of x = (x XOR (x >> 16)) * M, then x XOR (x >> 16): 32-bit wrap-around
    // arithmetic with sign-propagating shifts.
    std::int32_t IntHash(std::int32_t x) const;
    // The same steps on big integers (floor shift), without wrap-around.
    BigNum IntHash(const BigNum& x) const;

    const GuardSettings& settings() const { return settings_; }
    // The key of the check a guarded value keeps beside its own.
    static std::string CompanionKey(std::string_view key);

private:
    std::optional<std::int32_t> ReadVerifiedInt(std::string_view key) const;

    PrefStore& store_;
    GuardSettings settings_;
};

}  // namespace tenfold
