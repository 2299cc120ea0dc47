/*
 * Queues each level-up that the progress signal reports and shows the queued notes one after
 * another in a single box. The signal handler only adds to the queue and starts a routine if none
 * is running; that routine drains the queue, waiting in real time between steps. Hiding the
 * component resets the queue, the flag and the box together.
 */
#include "goals/AchievementToast.h"

#include <algorithm>

#include "core/GameContext.h"
#include "goals/ProgressInfo.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {

void AchievementToast::onCreated() {
    levels_ = gameContext(runtime()).get<ProgressInfo>().levelReached.connect(
        [this](int index, std::uint64_t level) { Show(index, level); });
}

void AchievementToast::onHidden() {
    // Its routine ends with the hiding; what was waiting is dropped with it.
    queue_.clear();
    showing_ = false;
    if (box) box->setActive(false);
}

void AchievementToast::Show(int index, std::uint64_t level) {
    queue_.emplace_back(index, level);
    // While the flag is set, the running loop picks up the new entry itself. A start that returns
    // 0 leaves the flag clear, so a later call tries again.
    if (!showing_ && startRoutine(ShowQueued()) != 0) showing_ = true;
}

Routine AchievementToast::ShowQueued() {
    Runtime& rt = runtime();
    while (!queue_.empty()) {
        // Copied out, because the pop on the next line destroys the queue's own entry.
        const auto [index, level] = queue_.front();
        queue_.pop_front();
        const ProgressInfo& info = gameContext(rt).get<ProgressInfo>();
        if (index >= 0 && static_cast<std::size_t>(index) < info.Achievements.size()) {
            const Achievement& a = info.Achievements[static_cast<std::size_t>(index)];
            // A copy to capture: clang before 16 cannot capture a structured binding.
            auto pick = [level = level](const std::vector<std::string>& list) -> std::string {
                if (list.empty()) return {};
                // A level past the end takes the last entry: level 9 in a list of 8 gives index 7.
                return list[static_cast<std::size_t>(std::min<std::uint64_t>(level, list.size() - 1))];
            };
            if (nameText) nameText->text = LocalizationManager::GetTranslate(rt, pick(a.names));
            if (icon) icon->picture = pick(a.icons);
            if (box) box->setActive(true);
            co_await waitReal(kShownSeconds);
            if (box) box->setActive(false);
            // The box stays hidden for a quarter second, which separates one note from the next.
            co_await waitReal(0.25);
        }
    }
    showing_ = false;
}

}  // namespace tenfold
