#pragma once
#include <string>

namespace fb {

// A save that could not be written (full disk, read-only folder). The file on disk keeps its
// previous content, whole; the running game keeps the change in memory and writes it with the next
// change that succeeds.
struct SaveFailure {
    enum class What { Campaign, CampaignList, Settings, Trophies };
    What what = What::Campaign;
    std::string campaignName;  // for What::Campaign
    std::string reason;        // for the log
};

}  // namespace fb
