// Every save record's decode on any text, plain or scrambled as the files on disk are: a record
// that decodes writes back to a text that decodes to the same record, and the campaign's compact
// writer gives the very bytes of the document writer.
#include <string>

#include "FuzzSupport.h"
#include "playerdata/SaveJson.h"
#include "playerdata/SaveScrambler.h"

namespace {

template <typename Record>
void RoundTrip(const fb::SaveJson::Json& _doc) {
    Record record;
    std::string error;
    if (!fb::SaveJson::FromJson(_doc, record, error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    std::string written = fb::SaveJson::Dump(fb::SaveJson::ToJson(record));
    if constexpr (std::is_same_v<Record, fb::CampaignData>)
        FUZZ_CHECK(fb::SaveJson::DumpCampaign(record) == written);
    auto reread = fb::SaveJson::Parse(written, error);
    FUZZ_CHECK(reread.has_value());
    Record again;
    FUZZ_CHECK(fb::SaveJson::FromJson(*reread, again, error));
    FUZZ_CHECK(fb::SaveJson::Dump(fb::SaveJson::ToJson(again)) == written);
}

void Decode(std::string_view _text) {
    std::string error;
    auto doc = fb::SaveJson::Parse(_text, error);
    if (!doc) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    RoundTrip<fb::CampDataGenericInfo>(*doc);
    RoundTrip<fb::CampaignData>(*doc);
    RoundTrip<fb::PlayerPreference>(*doc);
    RoundTrip<fb::VideoOptionPreference>(*doc);
    RoundTrip<fb::ExtraOptionPreference>(*doc);
    RoundTrip<fb::TrophiesData>(*doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    std::string_view text = fb::fuzz::Text(_data, _size);
    Decode(text);
    fb::SaveScrambler scrambler;
    if (auto plain = scrambler.Apply(text)) {
        auto back = scrambler.Apply(*plain);
        FUZZ_CHECK(back && *back == text);
        Decode(*plain);
    }
    return 0;
}
