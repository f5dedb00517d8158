/*
 * Turns campaign and slot records into lists of display text whose meaning is fixed by position.
 * Campaign and Slot both pass their dates through FormatDateTime, where the language picks the
 * word between date and time. Nothing is stored between calls.
 */
#include "playerdata/CampaignStrings.h"

#include <fmt/format.h>

#include <algorithm>

namespace fb {

std::string CampaignStrings::FormatDateTime(int32_t _year, int32_t _month, int32_t _day, int32_t _hour,
                                            int32_t _minute, CurrentLang _lang) {
    const char* at = _lang == CurrentLang::ita ? " Ore " : " At ";
    // The numbers are padded to at least two digits, not cut: day 5 gives "05", while year 2019
    // stays "2019".
    return fmt::format("{:02}/{:02}/{:02}{}{:02}:{:02}", _day, _month, _year, at, _hour, _minute);
}

std::vector<std::string> CampaignStrings::Campaign(const CampaignData& _camp, int32_t _campIndex,
                                                   CurrentLang _lang) {
    const auto& slots = _camp.slotsDatas;
    int32_t lifes = 0;  // a placeholder campaign has no slot
    // With several slots the highest count is shown: lives of 2, 5 and 3 give "5". That search
    // starts from 0, so it does not go below 0, while a single slot shows its own count as it is.
    if (slots.size() == 1) {
        lifes = slots[0].currentLifes;
    } else if (slots.size() > 1) {
        for (const auto& s : slots) lifes = std::max(lifes, s.currentLifes);
    }
    return {
        _camp.name,
        slots.empty() ? std::string() : slots[0].slotCharName,
        std::to_string(lifes),
        FormatDateTime(_camp.creationYear, _camp.creationMonth, _camp.creationDay, _camp.creationHour,
                       _camp.creationMinute, _lang),
        FormatDateTime(_camp.lastPlayedYear, _camp.lastPlayedMonth, _camp.lastPlayedDay, _camp.lastPlayedHour,
                       _camp.lastPlayedMinute, _lang),
        std::to_string(_campIndex),
        _camp.isExplorerMode ? "true" : "false",
    };
}

std::vector<std::string> CampaignStrings::Slot(const SlotData& _slot, bool _isExplorerMode,
                                               CurrentLang _lang) {
    return {
        _slot.slotCharName,
        std::to_string(_slot.currentLifes),
        FormatDateTime(_slot.lastPlayedYear, _slot.lastPlayedMonth, _slot.lastPlayedDay, _slot.lastPlayedHour,
                       _slot.lastPlayedMinute, _lang),
        _slot.lastVisitedNode,
        _isExplorerMode ? "true" : "false",
    };
}

}  // namespace fb
