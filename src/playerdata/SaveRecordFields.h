/*
 * Maps each save record type to a walk over its members, and stored enumerations to their top
 * value, all resolved at compile time. A caller picks RecordFields by record type and hands Each a
 * visitor, which gets the key and a reference to the member, so one walk can write a record or
 * fill it. Nested records arrive whole: the visitor must start their walk itself, as from a
 * campaign to its slots to their visited nodes. Both primary templates have no body, so using a
 * type without a specialization fails to compile.
 */
#pragma once
// The one field list of every save record: key (the field name, letter for letter) and member, in
// declaration order, which is also the order of the keys in the file. SaveJson's document form, its
// checked reading and its direct compact writer all walk these lists, so a field is named once.
#include <cstdint>

#include "core/GameTypes.h"
#include "playerdata/AudioSetting.h"
#include "playerdata/CampDataGenericInfo.h"
#include "playerdata/CampaignData.h"
#include "playerdata/ExtraOptionPreference.h"
#include "playerdata/PlayerDataTypes.h"
#include "playerdata/PlayerPreference.h"
#include "playerdata/TrophiesData.h"
#include "playerdata/VideoOptionPreference.h"

namespace fb {

// Each(record, fn) calls fn(key, member) for every field in order; the record may be const.
template <typename Record>
struct RecordFields;

// The highest stored value of each enumeration of the files.
template <typename E>
struct EnumLast;
// Must rise when an enumerator is added above it: with 3 as the last value, a stored 4 is out of
// range.
template <>
struct EnumLast<CampaignDifficulty> {
    static constexpr int32_t value = 3;
};
template <>
struct EnumLast<ExplorerModeStatus> {
    static constexpr int32_t value = 2;
};
template <>
struct EnumLast<TextSize> {
    static constexpr int32_t value = 3;
};
template <>
struct EnumLast<CurrentLang> {
    static constexpr int32_t value = 1;
};

template <>
struct RecordFields<CampDataGenericInfo> {
    // R is deduced as const for a const record, so one body serves both directions. _f is called
    // as an lvalue and not forwarded, since it runs once per field and may carry state between
    // calls. Each returns nothing and cannot be stopped early, so a visitor that fails has to
    // remember that itself.
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("campDataCount", _r.campDataCount);
        _f("lastCampaignPlayedIndex", _r.lastCampaignPlayedIndex);
    }
};

template <>
struct RecordFields<VisitedNode> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("nodeName", _r.nodeName);
        _f("choicesAlreadySelected", _r.choicesAlreadySelected);
    }
};

template <>
struct RecordFields<SlotData> {
    // The members differ in type (int32_t, std::string, a vector of VisitedNode), so the visitor
    // needs a generic or overloaded call operator.
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("totalLifes", _r.totalLifes);
        _f("currentLifes", _r.currentLifes);
        _f("nodesAmountNeededForSave", _r.nodesAmountNeededForSave);
        // The lower-case n belongs to the key: with strict reading, a respelled key would be
        // missing from existing files and they would be refused.
        _f("currentnodesAmountLeftForSave", _r.currentnodesAmountLeftForSave);
        _f("pgUsed", _r.pgUsed);
        _f("visitedNodes", _r.visitedNodes);
        _f("slotCharName", _r.slotCharName);
        _f("lastPlayedYear", _r.lastPlayedYear);
        _f("lastPlayedMonth", _r.lastPlayedMonth);
        _f("lastPlayedDay", _r.lastPlayedDay);
        _f("lastPlayedHour", _r.lastPlayedHour);
        _f("lastPlayedMinute", _r.lastPlayedMinute);
        // Passed even when empty, so the key is there for the strict reading.
        _f("previousVisitedNode", _r.previousVisitedNode);
        _f("lastVisitedNode", _r.lastVisitedNode);
    }
};

template <>
struct RecordFields<CampaignData> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("name", _r.name);
        _f("difficulty", _r.difficulty);
        _f("savesTotalNumber", _r.savesTotalNumber);
        _f("savesLeft", _r.savesLeft);
        _f("creationYear", _r.creationYear);
        _f("creationMonth", _r.creationMonth);
        _f("creationDay", _r.creationDay);
        _f("creationHour", _r.creationHour);
        _f("creationMinute", _r.creationMinute);
        _f("lastPlayedYear", _r.lastPlayedYear);
        _f("lastPlayedMonth", _r.lastPlayedMonth);
        _f("lastPlayedDay", _r.lastPlayedDay);
        _f("lastPlayedHour", _r.lastPlayedHour);
        _f("lastPlayedMinute", _r.lastPlayedMinute);
        _f("totalSlots", _r.totalSlots);
        // Element 0 is the working slot, so the order of this list carries meaning and must
        // survive a round trip.
        _f("slotsDatas", _r.slotsDatas);
        _f("isExplorerMode", _r.isExplorerMode);
    }
};

template <>
struct RecordFields<AudioSetting> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("volumeMaster", _r.volumeMaster);
        _f("volumeMusic", _r.volumeMusic);
        _f("volumeVoice", _r.volumeVoice);
        _f("volumeEfx", _r.volumeEfx);
    }
};

template <>
struct RecordFields<PlayerPreference> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("isLangSetted", _r.isLangSetted);
        _f("currentLang", _r.currentLang);
        // Handed over as one member; its volumes come from the AudioSetting walk.
        _f("audioSetting", _r.audioSetting);
    }
};

template <>
struct RecordFields<VideoOptionPreference> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("videoEfxDisabled", _r.videoEfxDisabled);
        _f("textCurrentSize", _r.textCurrentSize);
    }
};

template <>
struct RecordFields<ExtraOptionPreference> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("explorerModeStatus", _r.explorerModeStatus);
    }
};

template <>
struct RecordFields<TrophyData> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        _f("index", _r.index);
        _f("unlocked", _r.unlocked);
        _f("seen", _r.seen);
    }
};

template <>
struct RecordFields<TrophiesData> {
    template <typename R, typename F>
    static void Each(R& _r, F&& _f) {
        // The elements need the TrophyData walk above.
        _f("trophies", _r.trophies);
    }
};

}  // namespace fb
