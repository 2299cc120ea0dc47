#include "persistence/OfflinePanel.h"

#include <cstdio>

#include "core/NumberDisplay.h"
#include "localization/LocalizationManager.h"
#include "localization/TextKey.h"

namespace tenfold {
namespace {

constexpr TextKey kAwayFor{"Offline_AwayFor"};  // "Away for {0}"

}  // namespace

std::string OfflinePanel::AwayText(Runtime& rt, std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return LocalizationManager::GetTranslateWith(rt, kAwayFor, {buf});
}

void OfflinePanel::Show(const OfflineReport& report) {
    if (kills) kills->text = std::to_string(report.kills);
    if (levels) levels->text = "+" + std::to_string(report.levels);
    ShowNumberOn(runtime(), silver, report.silver);
    if (title) title->text = AwayText(runtime(), report.seconds);
    if (panel && (report.kills > 0 || report.silver > 0)) panel->setActive(true);
}

void OfflinePanel::Close() {
    if (panel) panel->setActive(false);
}

}  // namespace tenfold
