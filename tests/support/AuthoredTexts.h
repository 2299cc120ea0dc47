// The game's own localization table in a test's runtime, as the game's start-up installs it, so
// code under test translates its keys as the player sees them.
#pragma once

#include <memory>

#include "localization/LocalizationManager.h"
#include "support/GameFixture.h"

namespace tenfold::testsupport {

inline void useAuthoredTexts(Runtime& rt, int language = 0) {
    Localization& l = rt.statics<Localization>();
    l.localization = std::make_shared<const LocalizationTable>(*authoredContent().find<LocalizationTable>());
    l.SelectedLanguage = language;
}

}  // namespace tenfold::testsupport
