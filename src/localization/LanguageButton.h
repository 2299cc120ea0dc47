// One button of the settings' language switch: a press chooses its language for good (the choice
// is stored and read at the next start), and the button looks selected while its language is the
// selected one.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class Image;

class LanguageButton : public Component {
public:
    int language = 0;
    Image* back = nullptr;  // the button's own image, taken when created

    void onCreated() override;
    void Select();
    void Refresh();

private:
    Connection languageChange_;
};

}  // namespace tenfold
