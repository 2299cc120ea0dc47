// A label that shows the translation of its key and follows every language change.
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Label;

class LocalizedText : public Copyable<LocalizedText> {
public:
    LocalizedText() = default;
    // A copy of a template keeps the key; it finds its own label and listens once it is created.
    LocalizedText(const LocalizedText& other) : Copyable<LocalizedText>(other), key(other.key) {}

    Label* text = nullptr;
    std::string key;

    void onCreated() override;
    void OnLanguageChange();
    void Localize(std::optional<std::string> newKey = std::nullopt);
    void Init();

private:
    Connection languageChange_;
};

}  // namespace tenfold
