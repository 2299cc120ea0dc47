#include "persistence/OfflinePanel.h"

#include <cstdio>

#include "core/BigNumText.h"

namespace tenfold {

std::string OfflinePanel::AwayText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Away for %02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void OfflinePanel::Show(const OfflineReport& report) {
    if (kills) kills->text = std::to_string(report.kills);
    if (levels) levels->text = "+" + std::to_string(report.levels);
    if (silver) silver->text = BigNumToString(report.silver);
    if (title) title->text = AwayText(report.seconds);
    if (panel && (report.kills > 0 || report.silver > 0)) panel->setActive(true);
}

void OfflinePanel::Close() {
    if (panel) panel->setActive(false);
}

}  // namespace tenfold
