#include "playerdata/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace fb {
namespace {
using Json = SaveJson::Json;

struct SchemaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A float slider value as the shortest decimal that reads back as the same float, so 33.3f is
// stored as 33.3 and not as 33.29999923706055.
double FloatForJson(float _v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, _v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

const Json* Field(const Json& _j, const char* _key) {
    auto it = _j.find(_key);
    return it == _j.end() ? nullptr : &*it;
}

void RequireObject(const Json& _j, const char* _what) {
    if (!_j.is_object())
        throw SchemaError(std::string(_what) + " is not a JSON object");
}

void ReadInt(const Json& _j, const char* _key, int32_t& _out) {
    const Json* v = Field(_j, _key);
    if (!v)
        return;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            auto u = v->get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw SchemaError(std::string(_key) + " is out of range");
            _out = static_cast<int32_t>(u);
            return;
        }
        auto s = v->get<int64_t>();
        if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
            throw SchemaError(std::string(_key) + " is out of range");
        _out = static_cast<int32_t>(s);
        return;
    }
    throw SchemaError(std::string(_key) + " is not an integer");
}

template <typename E>
void ReadEnum(const Json& _j, const char* _key, E& _out, int32_t _last) {
    auto v = static_cast<int32_t>(_out);
    ReadInt(_j, _key, v);
    if (v < 0 || v > _last)
        throw SchemaError(std::string(_key) + " has no value " + std::to_string(v));
    _out = static_cast<E>(v);
}

void ReadBool(const Json& _j, const char* _key, bool& _out) {
    const Json* v = Field(_j, _key);
    if (!v)
        return;
    if (!v->is_boolean())
        throw SchemaError(std::string(_key) + " is not a bool");
    _out = v->get<bool>();
}

void ReadFloat(const Json& _j, const char* _key, float& _out) {
    const Json* v = Field(_j, _key);
    // A value that was not a finite number is dumped as null; the default stands in for it.
    if (!v || v->is_null())
        return;
    if (!v->is_number())
        throw SchemaError(std::string(_key) + " is not a number");
    // No version of the game writes a value beyond a float; cast, it would become infinite, be
    // saved as null and come back as the default.
    double d = v->get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        throw SchemaError(std::string(_key) + " is out of range");
    _out = static_cast<float>(d);
}

void ReadString(const Json& _j, const char* _key, std::string& _out) {
    const Json* v = Field(_j, _key);
    if (!v)
        return;
    if (v->is_null()) {
        _out.clear();
        return;
    }
    if (!v->is_string())
        throw SchemaError(std::string(_key) + " is not a string");
    _out = v->get<std::string>();
}

// A list that is absent or null reads as an empty list.
template <typename Fn>
void ReadList(const Json& _j, const char* _key, Fn&& _each) {
    const Json* v = Field(_j, _key);
    if (!v || v->is_null())
        return;
    if (!v->is_array())
        throw SchemaError(std::string(_key) + " is not a list");
    for (const auto& e : *v) _each(e);
}

VisitedNode ReadVisitedNode(const Json& _j) {
    RequireObject(_j, "a visited node");
    VisitedNode n;
    ReadString(_j, "nodeName", n.nodeName);
    ReadList(_j, "choicesAlreadySelected", [&](const Json& e) {
        if (!e.is_number_integer())
            throw SchemaError("a choice id is not an integer");
        auto v = e.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            throw SchemaError("a choice id is out of range");
        n.choicesAlreadySelected.push_back(static_cast<int32_t>(v));
    });
    return n;
}

SlotData ReadSlot(const Json& _j) {
    RequireObject(_j, "a slot");
    SlotData s;
    ReadInt(_j, "totalLifes", s.totalLifes);
    ReadInt(_j, "currentLifes", s.currentLifes);
    ReadInt(_j, "nodesAmountNeededForSave", s.nodesAmountNeededForSave);
    ReadInt(_j, "currentnodesAmountLeftForSave", s.currentnodesAmountLeftForSave);
    ReadInt(_j, "pgUsed", s.pgUsed);
    ReadList(_j, "visitedNodes", [&](const Json& e) { s.visitedNodes.push_back(ReadVisitedNode(e)); });
    ReadString(_j, "slotCharName", s.slotCharName);
    ReadInt(_j, "lastPlayedYear", s.lastPlayedYear);
    ReadInt(_j, "lastPlayedMonth", s.lastPlayedMonth);
    ReadInt(_j, "lastPlayedDay", s.lastPlayedDay);
    ReadInt(_j, "lastPlayedHour", s.lastPlayedHour);
    ReadInt(_j, "lastPlayedMinute", s.lastPlayedMinute);
    ReadString(_j, "previousVisitedNode", s.previousVisitedNode);
    ReadString(_j, "lastVisitedNode", s.lastVisitedNode);
    return s;
}

AudioSetting ReadAudio(const Json& _j) {
    AudioSetting a;
    if (_j.is_null())
        return a;  // no setting held: the defaults
    RequireObject(_j, "audioSetting");
    ReadFloat(_j, "volumeMaster", a.volumeMaster);
    ReadFloat(_j, "volumeMusic", a.volumeMusic);
    ReadFloat(_j, "volumeVoice", a.volumeVoice);
    ReadFloat(_j, "volumeEfx", a.volumeEfx);
    return a;
}

// Writes compact JSON exactly as the document dump does (same escapes, same separators), for the
// records that are written too often to build a document first.
class CompactWriter {
public:
    explicit CompactWriter(size_t _reserve) { out.reserve(_reserve); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view _key) {
        Separate();
        out += '"';
        out += _key;  // keys are our own field names: plain ASCII
        out += "\":";
        afterKey = true;
    }
    void Int(int32_t _v) {
        Separate();
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof buf, _v);
        out.append(buf, res.ptr);
    }
    void Bool(bool _v) {
        Separate();
        out += _v ? "true" : "false";
    }
    void String(std::string_view _s) {
        Separate();
        out += '"';
        size_t i = 0;
        while (i < _s.size()) {
            const auto c = static_cast<unsigned char>(_s[i]);
            if (c >= 0x80) {
                const size_t len = ValidSequenceLength(_s, i);
                if (len == 0) {
                    out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid character
                    ++i;
                } else {
                    out.append(_s.substr(i, len));
                    i += len;
                }
                continue;
            }
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
        }
        out += '"';
    }

    std::string Take() { return std::move(out); }

private:
    // The length of the well-formed UTF-8 sequence at _i, or 0.
    static size_t ValidSequenceLength(std::string_view _s, size_t _i) {
        const auto b0 = static_cast<unsigned char>(_s[_i]);
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF)
            len = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            if (b0 == 0xE0)
                lo = 0xA0;
            if (b0 == 0xED)
                hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            if (b0 == 0xF0)
                lo = 0x90;
            if (b0 == 0xF4)
                hi = 0x8F;
        } else {
            return 0;
        }
        if (_i + len > _s.size())
            return 0;
        const auto b1 = static_cast<unsigned char>(_s[_i + 1]);
        if (b1 < lo || b1 > hi)
            return 0;
        for (size_t k = 2; k < len; ++k)
            if ((static_cast<unsigned char>(_s[_i + k]) & 0xC0) != 0x80)
                return 0;
        return len;
    }

    void Open(char _c) {
        Separate();
        out += _c;
        first.push_back(true);
    }
    void Close(char _c) {
        out += _c;
        first.pop_back();
    }
    void Separate() {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (first.empty())
            return;
        if (!first.back())
            out += ',';
        first.back() = false;
    }

    std::string out;
    std::vector<bool> first;
    bool afterKey = false;
};

void WriteSlot(CompactWriter& _w, const SlotData& _r) {
    _w.BeginObject();
    _w.Key("totalLifes");
    _w.Int(_r.totalLifes);
    _w.Key("currentLifes");
    _w.Int(_r.currentLifes);
    _w.Key("nodesAmountNeededForSave");
    _w.Int(_r.nodesAmountNeededForSave);
    _w.Key("currentnodesAmountLeftForSave");
    _w.Int(_r.currentnodesAmountLeftForSave);
    _w.Key("pgUsed");
    _w.Int(_r.pgUsed);
    _w.Key("visitedNodes");
    _w.BeginArray();
    for (const auto& n : _r.visitedNodes) {
        _w.BeginObject();
        _w.Key("nodeName");
        _w.String(n.nodeName);
        _w.Key("choicesAlreadySelected");
        _w.BeginArray();
        for (int32_t c : n.choicesAlreadySelected) _w.Int(c);
        _w.EndArray();
        _w.EndObject();
    }
    _w.EndArray();
    _w.Key("slotCharName");
    _w.String(_r.slotCharName);
    _w.Key("lastPlayedYear");
    _w.Int(_r.lastPlayedYear);
    _w.Key("lastPlayedMonth");
    _w.Int(_r.lastPlayedMonth);
    _w.Key("lastPlayedDay");
    _w.Int(_r.lastPlayedDay);
    _w.Key("lastPlayedHour");
    _w.Int(_r.lastPlayedHour);
    _w.Key("lastPlayedMinute");
    _w.Int(_r.lastPlayedMinute);
    _w.Key("previousVisitedNode");
    _w.String(_r.previousVisitedNode);
    _w.Key("lastVisitedNode");
    _w.String(_r.lastVisitedNode);
    _w.EndObject();
}

template <typename Fn>
bool Guard(std::string& _error, Fn&& _fn) {
    try {
        _fn();
        return true;
    } catch (const std::exception& e) {
        _error = e.what();
        return false;
    }
}

}  // namespace

Json SaveJson::ToJson(const CampDataGenericInfo& _r) {
    Json j = Json::object();
    j["campDataCount"] = _r.campDataCount;
    j["lastCampaignPlayedIndex"] = _r.lastCampaignPlayedIndex;
    return j;
}

Json SaveJson::ToJson(const VisitedNode& _r) {
    Json j = Json::object();
    j["nodeName"] = _r.nodeName;
    j["choicesAlreadySelected"] = Json::array();
    for (int32_t c : _r.choicesAlreadySelected) j["choicesAlreadySelected"].push_back(c);
    return j;
}

Json SaveJson::ToJson(const SlotData& _r) {
    Json j = Json::object();
    j["totalLifes"] = _r.totalLifes;
    j["currentLifes"] = _r.currentLifes;
    j["nodesAmountNeededForSave"] = _r.nodesAmountNeededForSave;
    j["currentnodesAmountLeftForSave"] = _r.currentnodesAmountLeftForSave;
    j["pgUsed"] = _r.pgUsed;
    Json nodes = Json::array();
    for (const auto& n : _r.visitedNodes) nodes.push_back(ToJson(n));
    j["visitedNodes"] = std::move(nodes);
    j["slotCharName"] = _r.slotCharName;
    j["lastPlayedYear"] = _r.lastPlayedYear;
    j["lastPlayedMonth"] = _r.lastPlayedMonth;
    j["lastPlayedDay"] = _r.lastPlayedDay;
    j["lastPlayedHour"] = _r.lastPlayedHour;
    j["lastPlayedMinute"] = _r.lastPlayedMinute;
    j["previousVisitedNode"] = _r.previousVisitedNode;
    j["lastVisitedNode"] = _r.lastVisitedNode;
    return j;
}

Json SaveJson::ToJson(const CampaignData& _r) {
    Json j = Json::object();
    j["name"] = _r.name;
    j["difficulty"] = static_cast<int32_t>(_r.difficulty);
    j["savesTotalNumber"] = _r.savesTotalNumber;
    j["savesLeft"] = _r.savesLeft;
    j["creationYear"] = _r.creationYear;
    j["creationMonth"] = _r.creationMonth;
    j["creationDay"] = _r.creationDay;
    j["creationHour"] = _r.creationHour;
    j["creationMinute"] = _r.creationMinute;
    j["lastPlayedYear"] = _r.lastPlayedYear;
    j["lastPlayedMonth"] = _r.lastPlayedMonth;
    j["lastPlayedDay"] = _r.lastPlayedDay;
    j["lastPlayedHour"] = _r.lastPlayedHour;
    j["lastPlayedMinute"] = _r.lastPlayedMinute;
    j["totalSlots"] = _r.totalSlots;
    Json slots = Json::array();
    for (const auto& s : _r.slotsDatas) slots.push_back(ToJson(s));
    j["slotsDatas"] = std::move(slots);
    j["isExplorerMode"] = _r.isExplorerMode;
    return j;
}

Json SaveJson::ToJson(const AudioSetting& _r) {
    Json j = Json::object();
    j["volumeMaster"] = FloatForJson(_r.volumeMaster);
    j["volumeMusic"] = FloatForJson(_r.volumeMusic);
    j["volumeVoice"] = FloatForJson(_r.volumeVoice);
    j["volumeEfx"] = FloatForJson(_r.volumeEfx);
    return j;
}

Json SaveJson::ToJson(const PlayerPreference& _r) {
    Json j = Json::object();
    j["isLangSetted"] = _r.isLangSetted;
    j["currentLang"] = static_cast<int32_t>(_r.currentLang);
    j["audioSetting"] = ToJson(_r.audioSetting);
    return j;
}

Json SaveJson::ToJson(const VideoOptionPreference& _r) {
    Json j = Json::object();
    j["videoEfxDisabled"] = _r.videoEfxDisabled;
    j["textCurrentSize"] = static_cast<int32_t>(_r.textCurrentSize);
    return j;
}

Json SaveJson::ToJson(const ExtraOptionPreference& _r) {
    Json j = Json::object();
    j["explorerModeStatus"] = static_cast<int32_t>(_r.explorerModeStatus);
    return j;
}

Json SaveJson::ToJson(const TrophyData& _r) {
    Json j = Json::object();
    j["index"] = _r.index;
    j["unlocked"] = _r.unlocked;
    j["seen"] = _r.seen;
    return j;
}

Json SaveJson::ToJson(const TrophiesData& _r) {
    Json j = Json::object();
    Json list = Json::array();
    for (const auto& t : _r.trophies) list.push_back(ToJson(t));
    j["trophies"] = std::move(list);
    return j;
}

bool SaveJson::FromJson(const Json& _j, CampDataGenericInfo& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the generic record");
        CampDataGenericInfo r;
        ReadInt(_j, "campDataCount", r.campDataCount);
        ReadInt(_j, "lastCampaignPlayedIndex", r.lastCampaignPlayedIndex);
        if (r.campDataCount < 0)
            throw SchemaError("campDataCount is negative");
        _out = r;
    });
}

bool SaveJson::FromJson(const Json& _j, CampaignData& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the campaign record");
        CampaignData r;
        ReadString(_j, "name", r.name);
        ReadEnum(_j, "difficulty", r.difficulty, 3);
        ReadInt(_j, "savesTotalNumber", r.savesTotalNumber);
        ReadInt(_j, "savesLeft", r.savesLeft);
        ReadInt(_j, "creationYear", r.creationYear);
        ReadInt(_j, "creationMonth", r.creationMonth);
        ReadInt(_j, "creationDay", r.creationDay);
        ReadInt(_j, "creationHour", r.creationHour);
        ReadInt(_j, "creationMinute", r.creationMinute);
        ReadInt(_j, "lastPlayedYear", r.lastPlayedYear);
        ReadInt(_j, "lastPlayedMonth", r.lastPlayedMonth);
        ReadInt(_j, "lastPlayedDay", r.lastPlayedDay);
        ReadInt(_j, "lastPlayedHour", r.lastPlayedHour);
        ReadInt(_j, "lastPlayedMinute", r.lastPlayedMinute);
        ReadInt(_j, "totalSlots", r.totalSlots);
        ReadList(_j, "slotsDatas", [&](const Json& e) { r.slotsDatas.push_back(ReadSlot(e)); });
        ReadBool(_j, "isExplorerMode", r.isExplorerMode);
        _out = std::move(r);
    });
}

bool SaveJson::FromJson(const Json& _j, PlayerPreference& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the preference record");
        PlayerPreference r;
        ReadBool(_j, "isLangSetted", r.isLangSetted);
        ReadEnum(_j, "currentLang", r.currentLang, 1);
        if (const Json* a = Field(_j, "audioSetting"))
            r.audioSetting = ReadAudio(*a);
        _out = r;
    });
}

bool SaveJson::FromJson(const Json& _j, VideoOptionPreference& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the video record");
        VideoOptionPreference r;
        ReadBool(_j, "videoEfxDisabled", r.videoEfxDisabled);
        ReadEnum(_j, "textCurrentSize", r.textCurrentSize, 3);
        _out = r;
    });
}

bool SaveJson::FromJson(const Json& _j, ExtraOptionPreference& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the extra-options record");
        ExtraOptionPreference r;
        ReadEnum(_j, "explorerModeStatus", r.explorerModeStatus, 2);
        _out = r;
    });
}

bool SaveJson::FromJson(const Json& _j, TrophiesData& _out, std::string& _error) {
    return Guard(_error, [&] {
        RequireObject(_j, "the trophies record");
        TrophiesData r;
        ReadList(_j, "trophies", [&](const Json& e) {
            RequireObject(e, "a trophy");
            TrophyData t;
            ReadInt(e, "index", t.index);
            ReadBool(e, "unlocked", t.unlocked);
            ReadBool(e, "seen", t.seen);
            r.trophies.push_back(t);
        });
        _out = std::move(r);
    });
}

std::string SaveJson::DumpCampaign(const CampaignData& _r) {
    size_t estimate = 512;
    for (const auto& s : _r.slotsDatas) estimate += 400 + s.visitedNodes.size() * 56;
    CompactWriter w(estimate);
    w.BeginObject();
    w.Key("name");
    w.String(_r.name);
    w.Key("difficulty");
    w.Int(static_cast<int32_t>(_r.difficulty));
    w.Key("savesTotalNumber");
    w.Int(_r.savesTotalNumber);
    w.Key("savesLeft");
    w.Int(_r.savesLeft);
    w.Key("creationYear");
    w.Int(_r.creationYear);
    w.Key("creationMonth");
    w.Int(_r.creationMonth);
    w.Key("creationDay");
    w.Int(_r.creationDay);
    w.Key("creationHour");
    w.Int(_r.creationHour);
    w.Key("creationMinute");
    w.Int(_r.creationMinute);
    w.Key("lastPlayedYear");
    w.Int(_r.lastPlayedYear);
    w.Key("lastPlayedMonth");
    w.Int(_r.lastPlayedMonth);
    w.Key("lastPlayedDay");
    w.Int(_r.lastPlayedDay);
    w.Key("lastPlayedHour");
    w.Int(_r.lastPlayedHour);
    w.Key("lastPlayedMinute");
    w.Int(_r.lastPlayedMinute);
    w.Key("totalSlots");
    w.Int(_r.totalSlots);
    w.Key("slotsDatas");
    w.BeginArray();
    for (const auto& s : _r.slotsDatas) WriteSlot(w, s);
    w.EndArray();
    w.Key("isExplorerMode");
    w.Bool(_r.isExplorerMode);
    w.EndObject();
    return w.Take();
}

std::string SaveJson::Dump(const Json& _j) {
    return _j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> SaveJson::Parse(std::string_view _text, std::string& _error) {
    try {
        return Json::parse(_text.begin(), _text.end());
    } catch (const std::exception& e) {
        _error = e.what();
        return std::nullopt;
    }
}

}  // namespace fb
