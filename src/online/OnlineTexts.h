// The texts of the game services panel, by their keys in content/localization/online.xml.
#pragma once

#include "localization/TextKey.h"

namespace tenfold::onlinetext {

inline constexpr TextKey kSignedOut{"Online_SignedOut"};
inline constexpr TextKey kListHint{"Online_ListHint"};
inline constexpr TextKey kCloudHint{"Online_CloudHint"};
// Takes the player's name. GameServicesPanel::onFrame() also compares against this key to learn
// whether the signed-in line is on show.
inline constexpr TextKey kSignedInAs{"Online_SignedInAs"};
inline constexpr TextKey kBadName{"Online_BadName"};
inline constexpr TextKey kSigningIn{"Online_SigningIn"};
inline constexpr TextKey kSignInFailed{"Online_SignInFailed"};
inline constexpr TextKey kLoading{"Online_Loading"};
// Takes two arguments in this order: the achievement's id, then its steps.
inline constexpr TextKey kAchievementRow{"Online_AchievementRow"};
inline constexpr TextKey kListFailed{"Online_ListFailed"};
inline constexpr TextKey kNoAchievements{"Online_NoAchievements"};
inline constexpr TextKey kNoScores{"Online_NoScores"};
inline constexpr TextKey kAchievements{"Online_Achievements"};
inline constexpr TextKey kLeaderboard{"Online_Leaderboard"};
inline constexpr TextKey kCloudSaving{"Online_CloudSaving"};
inline constexpr TextKey kCloudLoading{"Online_CloudLoading"};
inline constexpr TextKey kSignInFirst{"Online_SignInFirst"};
// Covers every refusal that does not include a missing sign-in, which has kSignInFirst.
inline constexpr TextKey kCloudOff{"Online_CloudOff"};
// Takes the name of the status that the save or load ended with.
inline constexpr TextKey kCloudFailed{"Online_CloudFailed"};
// Takes the record's save count, as does kCloudLoaded; kCloudOtherKept takes no argument.
inline constexpr TextKey kCloudSaved{"Online_CloudSaved"};
inline constexpr TextKey kCloudLoaded{"Online_CloudLoaded"};
inline constexpr TextKey kCloudOtherKept{"Online_CloudOtherKept"};
inline constexpr TextKey kNamePlaceholder{"Online_NamePlaceholder"};

}  // namespace tenfold::onlinetext
