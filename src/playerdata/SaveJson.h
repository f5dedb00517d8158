#pragma once
// The JSON form of the save records: one object per record, keys in declaration order, compact.
// Every form is driven by the record's one field list (SaveRecordFields.h).
//
// Reading is strict: every key of the record must be there with a value of its kind (an integer
// within 32 bits, an enumeration value that exists, a bool, a string, a list). A key that is
// missing is refused rather than left at its default: a flipped bit in a key name ("campDataCount"
// read as "bampDataCount") would otherwise load as an empty list without a word. Keys the record
// does not know are ignored. Null stands for an absent string, list, nested record or a float that
// was not finite, as the serializer of other copies of the game writes them.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The same text as Dump(ToJson(_r)), written straight from the record without building a
    // document: a campaign is saved on every node change and can hold thousands of visited nodes.
    static std::string Text(const CampDataGenericInfo& _r);
    static std::string Text(const CampaignData& _r);
    // The texts of a campaign's slots as last written; a slot equal to its cached record reuses its
    // text, so a node change serialises the working slot alone, not the saved slots beside it.
    using Piece = std::shared_ptr<const std::string>;
    struct SlotTexts {
        std::vector<std::pair<SlotData, Piece>> slots;
    };
    static std::string Text(const CampaignData& _r, SlotTexts& _cache);
    // The same text in pieces, which joined make Text(_r): each slot's text is the cache's own object
    // for as long as the slot stays as it was, so that whoever keeps work per piece (the scrambled
    // bytes and their CRC) finds it again by the piece.
    static std::vector<Piece> Pieces(const CampaignData& _r, SlotTexts& _cache);
    static std::string Text(const PlayerPreference& _r);
    static std::string Text(const VideoOptionPreference& _r);
    static std::string Text(const ExtraOptionPreference& _r);
    static std::string Text(const TrophiesData& _r);
    static std::string DumpCampaign(const CampaignData& _r) { return Text(_r); }
    static std::optional<Json> Parse(std::string_view _text, std::string& _error);
};

}  // namespace fb
