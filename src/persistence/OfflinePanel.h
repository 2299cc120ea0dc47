// The panel that tells the returning player what the time away brought: enemies slain, levels
// cleared and silver earned. Presentation only; the save hands it the report of its offline run.
#pragma once

#include <string>

#include "persistence/Save.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class LocalizedText;

class OfflinePanel : public Component {
public:
    SceneObject* panel = nullptr;
    Label* kills = nullptr;             // "123"
    Label* levels = nullptr;            // "+4"
    Label* silver = nullptr;            // suffix text, "12.3k"
    Label* title = nullptr;             // "Away for 04:00:00", in the selected language
    Label* stuck = nullptr;             // "Stuck at the level 13 boss", shown only then
    LocalizedText* subtitle = nullptr;  // what the heroes did while you were away, or in the skip

    // Fills the labels; the panel opens only when the time away brought kills or silver. A time
    // skip's summary opens the same panel under its own title.
    void Show(const OfflineReport& report);
    void Close();

    // "Away for HH:MM:SS" in the selected language, hours not wrapped at a day (86400 s is
    // "24:00:00").
    static std::string AwayText(Runtime& rt, std::int64_t seconds);
};

}  // namespace tenfold
