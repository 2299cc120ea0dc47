// A purse chip's explanation: a press on the chip shows one line under the purse on what its
// currency is and what it does; a second press on the same chip, or five seconds, hide it.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tenfold {

class Label;
class SceneObject;

class CurrencyHint : public Component {
public:
    static constexpr double kShownSeconds = 5;

    std::string key;                // the localization key of the line
    SceneObject* bubble = nullptr;  // shared by every chip
    Label* text = nullptr;

    void Show();

private:
    Routine hideLater(std::string shown);
    RoutineId hiding_ = 0;
};

}  // namespace tenfold
