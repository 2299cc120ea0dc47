// A label that shows the translation of its key and follows every language change.
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Label;

class LocalizedText : public Component {
public:
    Label* text = nullptr;
    std::string key;

    void onCreated() override;
    void onStarted() override;
    void OnLanguageChange();
    void Localize(std::optional<std::string> newKey = std::nullopt);
    void Init();

private:
    Connection languageChange_;
};

}  // namespace tenfold
