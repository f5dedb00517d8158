#pragma once
// The JSON form of the save records: one object per record, keys in declaration order, compact.
// Reading is lenient about what older files may lack (a missing key keeps the field's default, a
// null string or list reads as empty) and strict about what no version of the game writes (a value
// of the wrong kind, an integer outside 32 bits, an enumeration value that does not exist): such a
// file is reported as broken so that the caller can keep it aside instead of half-loading it.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "playerdata/CampDataGenericInfo.h"
#include "playerdata/CampaignData.h"
#include "playerdata/ExtraOptionPreference.h"
#include "playerdata/PlayerPreference.h"
#include "playerdata/TrophiesData.h"
#include "playerdata/VideoOptionPreference.h"

namespace fb {

class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    static Json ToJson(const CampDataGenericInfo& _r);
    static Json ToJson(const CampaignData& _r);
    static Json ToJson(const SlotData& _r);
    static Json ToJson(const VisitedNode& _r);
    static Json ToJson(const PlayerPreference& _r);
    static Json ToJson(const AudioSetting& _r);
    static Json ToJson(const VideoOptionPreference& _r);
    static Json ToJson(const ExtraOptionPreference& _r);
    static Json ToJson(const TrophiesData& _r);
    static Json ToJson(const TrophyData& _r);

    // Each fills _out from a JSON object; false, with the reason in _error, when it does not fit.
    static bool FromJson(const Json& _j, CampDataGenericInfo& _out, std::string& _error);
    static bool FromJson(const Json& _j, CampaignData& _out, std::string& _error);
    static bool FromJson(const Json& _j, PlayerPreference& _out, std::string& _error);
    static bool FromJson(const Json& _j, VideoOptionPreference& _out, std::string& _error);
    static bool FromJson(const Json& _j, ExtraOptionPreference& _out, std::string& _error);
    static bool FromJson(const Json& _j, TrophiesData& _out, std::string& _error);

    // Compact text with no white space. A string that is not valid UTF-8 (a name typed on a broken
    // keyboard layout) has its bad bytes replaced by U+FFFD rather than failing the whole save.
    static std::string Dump(const Json& _j);
    // The same text as Dump(ToJson(_r)), written straight from the record: a campaign is saved on
    // every node change and can hold thousands of visited nodes, too many to build a document for.
    static std::string DumpCampaign(const CampaignData& _r);
    static std::optional<Json> Parse(std::string_view _text, std::string& _error);
};

}  // namespace fb
