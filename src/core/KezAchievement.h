#pragma once
// A trophy as a node file (or the trophy list) describes it, in one language.
#include <string>

namespace fb {

struct KezAchievement {
    KezAchievement(std::string _achName, bool _isAchSteam, std::string _achIconLockedPath,
                   std::string _achIconUnlockedPath, std::string _achTitle, std::string _achDesc)
        : achName(std::move(_achName)),
          isAchSteam(_isAchSteam),
          achIconLockedPath(std::move(_achIconLockedPath)),
          achIconUnlockedPath(std::move(_achIconUnlockedPath)),
          achTitle(std::move(_achTitle)),
          achDesc(std::move(_achDesc)) {}

    bool operator==(const KezAchievement&) const = default;

    const std::string achName;  // also the name of the trophy's own node
    const bool isAchSteam;      // an external service's achievement, not an in-game trophy
    const std::string achIconLockedPath;
    const std::string achIconUnlockedPath;
    const std::string achTitle;
    const std::string achDesc;
};

}  // namespace fb
