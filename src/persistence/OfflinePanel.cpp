/*
 * Turns a report of simulated fighting into the texts of a summary panel and opens it. Show serves
 * both the time away and a time skip, with report.timeSkip choosing the title and subtitle keys.
 * The labels are filled before the panel is activated, so it appears with the new values.
 */
#include "persistence/OfflinePanel.h"

#include <cstdio>

#include "core/NumberDisplay.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "localization/TextKey.h"

namespace tenfold {
namespace {

constexpr TextKey kAwayFor{"Offline_AwayFor"};   // "Away for {0}"
constexpr TextKey kSkipped{"Offline_TimeSkip"};  // "Time skip: {0}"
constexpr TextKey kStuck{"Offline_Stuck"};       // "Stuck at the level {0} boss"

std::string clockText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // 3725 s gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5: "01:02:05". The largest
    // 64-bit count has 16 digits of hours and needs 23 bytes with the terminator, so the buffer
    // holds it.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace

std::string OfflinePanel::AwayText(Runtime& rt, std::int64_t seconds) {
    return LocalizationManager::GetTranslateWith(rt, kAwayFor, {clockText(seconds)});
}

void OfflinePanel::Show(const OfflineReport& report) {
    if (kills) kills->text = std::to_string(report.kills);
    if (levels) levels->text = "+" + std::to_string(report.levels);
    ShowNumberOn(runtime(), silver, report.silver);
    if (title)
        title->text = report.timeSkip ? LocalizationManager::GetTranslateWith(runtime(), kSkipped,
                                                                              {clockText(report.seconds)})
                                      : AwayText(runtime(), report.seconds);
    if (subtitle)
        subtitle->Localize(std::string(report.timeSkip ? "Offline_TimeSkipSubtitle" : "Offline_Subtitle"));
    if (stuck) {
        // Set both ways on each call, since the line may still be showing from an earlier report.
        stuck->object().setActive(report.stuckAtBoss > 0);
        if (report.stuckAtBoss > 0)
            stuck->text = LocalizationManager::GetTranslateWith(runtime(), kStuck,
                                                                {std::to_string(report.stuckAtBoss)});
    }
    // A report without kills or silver leaves the panel as it is, open or closed.
    if (panel && (report.kills > 0 || report.silver > 0)) panel->setActive(true);
}

void OfflinePanel::Close() {
    if (panel) panel->setActive(false);
}

}  // namespace tenfold
