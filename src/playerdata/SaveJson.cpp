/*
 * Turns the save records into JSON and back, with RecordFields naming the keys for both
 * directions. There are two ways out: ValueToJson builds a document for Dump, while WriteValue
 * sends the values straight through CompactWriter as text. On the way in, Parse makes a document
 * and RecordFromJson checks it key by key, handing over the record only when all of it fits. For a
 * campaign, SlotTexts keeps the text of unchanged slots, and Pieces hands these out as shared
 * objects, which SaveFileStore recognises and does not scramble again.
 */
#include "playerdata/SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "playerdata/SaveRecordFields.h"

namespace fb {
namespace {
using Json = SaveJson::Json;

// Thrown at whatever depth a value does not fit and caught in RecordFromJson, where its text
// becomes _error.
struct SchemaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// A float slider value as the shortest decimal that reads back as the same float, so 33.3f is
// stored as 33.3 and not as 33.29999923706055.
double FloatForJson(float _v) {
    // Room for the shortest form of a float and the terminator strtod needs. Infinity and NaN pass
    // through as such, and the dump turns them into null.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, _v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// ------------------------------------------------------------------------------------ the document

template <typename T>
Json ValueToJson(const T& _v) {
    // Whatever is none of the listed types is taken for a record and needs its RecordFields.
    // ValueFromJson and WriteValue branch the same way, so a type added here has to be added there
    // too.
    if constexpr (std::is_same_v<T, bool>) {
        return Json(_v);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return Json(_v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int32_t>(_v));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(_v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(_v);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : _v) a.push_back(ValueToJson(e));
        return a;
    } else {
        Json j = Json::object();
        RecordFields<T>::Each(_v,
                              [&](const char* _key, const auto& _field) { j[_key] = ValueToJson(_field); });
        return j;
    }
}

// ------------------------------------------------------------------------------------ checked reading

int32_t ReadInt32(const Json& _v, const std::string& _what) {
    if (!_v.is_number_integer())
        throw SchemaError(_what + " is not an integer");
    // Unsigned values are tested first and on their own. Read as int64_t, 18446744073709551615
    // would become -1 and pass; here it is out of range, as is 4000000000, which a plain cast
    // would make -294967296.
    if (_v.is_number_unsigned()) {
        const auto u = _v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw SchemaError(_what + " is out of range");
        return static_cast<int32_t>(u);
    }
    const auto s = _v.get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
        throw SchemaError(_what + " is out of range");
    return static_cast<int32_t>(s);
}

// null is taken for a float, string, list or record and refused for a bool, integer or enum. _what
// names the value in the message, and each level of list puts "an element of" in front.
template <typename T>
void ValueFromJson(const Json& _v, T& _out, const std::string& _what) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!_v.is_boolean())
            throw SchemaError(_what + " is not a bool");
        _out = _v.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        _out = ReadInt32(_v, _what);
    } else if constexpr (std::is_enum_v<T>) {
        // The check is by range, which is enough while the enum runs from 0 to EnumLast without
        // gaps: with a last value of 3, both -1 and 4 are refused.
        const int32_t v = ReadInt32(_v, _what);
        if (v < 0 || v > EnumLast<T>::value)
            throw SchemaError(_what + " has no value " + std::to_string(v));
        _out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        if (_v.is_null())
            return;  // a value that was not a finite number is dumped as null: the default stands
        if (!_v.is_number())
            throw SchemaError(_what + " is not a number");
        // No version of the game writes a value beyond a float; cast, it would become infinite, be
        // saved as null and come back as the default.
        const double d = _v.get<double>();
        // A negated comparison, so that NaN, which fails every comparison, is refused as well.
        // 1e39 is refused, while 1e38 is below the largest float, about 3.4e38.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            throw SchemaError(_what + " is out of range");
        _out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (_v.is_null()) {
            _out.clear();
            return;
        }
        if (!_v.is_string())
            throw SchemaError(_what + " is not a string");
        _out = _v.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        _out.clear();
        if (_v.is_null())
            return;
        if (!_v.is_array())
            throw SchemaError(_what + " is not a list");
        _out.reserve(_v.size());
        for (const auto& e : _v) {
            typename IsVector<T>::Element element{};
            ValueFromJson(e, element, "an element of " + _what);
            _out.push_back(std::move(element));
        }
    } else {
        _out = T{};
        if (_v.is_null())
            return;  // no record held: its defaults
        if (!_v.is_object())
            throw SchemaError(_what + " is not an object");
        // Each listed key must be present, while keys the record does not know are ignored. A
        // field added to RecordFields therefore makes files written without it fail to read.
        RecordFields<T>::Each(_out, [&](const char* _key, auto& _field) {
            auto it = _v.find(_key);
            if (it == _v.end())
                throw SchemaError(std::string("the key ") + _key + " is missing");
            ValueFromJson(*it, _field, _key);
        });
    }
}

template <typename T>
bool RecordFromJson(const Json& _j, T& _out, std::string& _error, const char* _what) {
    try {
        // null is refused at the top although ValueFromJson would take it, or a file holding just
        // null would come back as a record of defaults.
        if (!_j.is_object())
            throw SchemaError(std::string(_what) + " is not a JSON object");
        // Read into a separate record first, so that a failure in the very last key still leaves
        // _out as it was.
        T r{};
        ValueFromJson(_j, r, _what);
        _out = std::move(r);
        return true;
    } catch (const std::exception& e) {
        _error = e.what();
        return false;
    }
}

// ------------------------------------------------------------------------------------ direct text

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
    // A value already in its JSON form (the float numbers, formatted by the document's own dump).
    void Raw(std::string_view _json) {
        Separate();
        out += _json;
    }
    void String(std::string_view _s) {
        Separate();
        out += '"';
        size_t i = 0;
        while (i < _s.size()) {
            // Node names and most other text need no escape: taken a run at a time.
            size_t plain = i;
            // A run ends at a control character, a quote, a backslash or a byte from 0x80 up,
            // which are then handled one at a time below.
            while (plain < _s.size()) {
                const auto p = static_cast<unsigned char>(_s[plain]);
                if (p < 0x20 || p >= 0x80 || p == '"' || p == '\\')
                    break;
                ++plain;
            }
            if (plain > i) {
                out.append(_s.substr(i, plain - i));
                i = plain;
                continue;
            }
            const auto c = static_cast<unsigned char>(_s[i]);
            if (c >= 0x80) {
                // Valid characters go out as they are, not as escapes, matching the ensure_ascii
                // argument false in Dump. After a bad byte the scan moves on by that one byte, so
                // good text behind it survives.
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

    // Cut into pieces: a kept text goes in as a piece of its own, between the pieces written around it.
    void CutInto(std::vector<SaveJson::Piece>* _pieces) { pieces = _pieces; }
    void Shared(const SaveJson::Piece& _text) {
        if (!pieces) {
            Raw(*_text);
            return;
        }
        // Separate runs before Flush so that the comma lands in the piece in front and not in the
        // shared text, which can then stand at any position. Two slots give five pieces: the text
        // up to the opening bracket, slot 0, a comma, slot 1, and the rest from the closing
        // bracket on.
        Separate();
        Flush();
        pieces->push_back(_text);
    }
    void Flush() {
        if (pieces && !out.empty()) {
            pieces->push_back(std::make_shared<const std::string>(std::move(out)));
            out.clear();
        }
    }

private:
    // The length of the well-formed UTF-8 sequence at _i, or 0.
    static size_t ValidSequenceLength(std::string_view _s, size_t _i) {
        const auto b0 = static_cast<unsigned char>(_s[_i]);
        size_t len;
        // Four lead bytes narrow this range: 0xE0 and 0xF0 to shut out overlong forms, 0xED the
        // surrogates, 0xF4 values above U+10FFFF. So E0 9F BF is refused and E0 A0 80 accepted.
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
        // Comes before the push, because the comma belongs to the enclosing container. Close pops
        // the entry again, so the two must be called in pairs.
        Separate();
        out += _c;
        first.push_back(true);
    }
    void Close(char _c) {
        out += _c;
        first.pop_back();
    }
    // Writes the comma when one is due. In {"a":1,"b":2} the key "a" finds first.back() true and
    // writes none, the 1 merely clears afterKey, and the key "b" finds false and writes it.
    // Outside any container nothing is written.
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
    std::vector<SaveJson::Piece>* pieces = nullptr;
};

template <typename T>
void WriteValue(CompactWriter& _w, const T& _v, SaveJson::SlotTexts* _cache = nullptr);

void WriteSlots(CompactWriter& _w, const std::vector<SlotData>& _slots, SaveJson::SlotTexts& _cache) {
    _w.BeginArray();
    // Texts are kept by position: shrinking drops those past the end, growing adds empty ones that
    // count as not yet written. A slot inserted at the front shifts the others, so those that
    // differ from the previous holder of their place are written anew.
    _cache.slots.resize(_slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        auto& [record, text] = _cache.slots[i];
        if (!text || !(record == _slots[i])) {
            CompactWriter one(512 + _slots[i].visitedNodes.size() * 40);
            WriteValue(one, _slots[i]);
            record = _slots[i];
            // A new object replaces the old text, since pieces handed out earlier may still share
            // that one. The new address is also what tells EncodePieces that the slot changed.
            text = std::make_shared<const std::string>(one.Take());
        }
        _w.Shared(text);
    }
    _w.EndArray();
}

template <typename T>
void WriteValue(CompactWriter& _w, const T& _v, SaveJson::SlotTexts* _cache) {
    // Without a cache the slots take the ordinary list branch below, which gives the same text.
    if constexpr (std::is_same_v<T, std::vector<SlotData>>) {
        if (_cache) {
            WriteSlots(_w, _v, *_cache);
            return;
        }
    }
    if constexpr (std::is_same_v<T, bool>) {
        _w.Bool(_v);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        _w.Int(_v);
    } else if constexpr (std::is_enum_v<T>) {
        _w.Int(static_cast<int32_t>(_v));
    } else if constexpr (std::is_same_v<T, float>) {
        // Formatted by the document's dump, so that digits, and null for a value that is not
        // finite, agree with ValueToJson.
        _w.Raw(Json(FloatForJson(_v)).dump());
    } else if constexpr (std::is_same_v<T, std::string>) {
        _w.String(_v);
    } else if constexpr (IsVector<T>::value) {
        _w.BeginArray();
        for (const auto& e : _v) WriteValue(_w, e);
        _w.EndArray();
    } else {
        _w.BeginObject();
        RecordFields<T>::Each(_v, [&](const char* _key, const auto& _field) {
            _w.Key(_key);
            WriteValue(_w, _field, _cache);
        });
        _w.EndObject();
    }
}

template <typename T>
std::string RecordText(const T& _r, size_t _reserve) {
    CompactWriter w(_reserve);
    WriteValue(w, _r);
    return w.Take();
}

}  // namespace

Json SaveJson::ToJson(const CampDataGenericInfo& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const CampaignData& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const SlotData& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const VisitedNode& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const PlayerPreference& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const AudioSetting& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const VideoOptionPreference& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const ExtraOptionPreference& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const TrophiesData& _r) {
    return ValueToJson(_r);
}
Json SaveJson::ToJson(const TrophyData& _r) {
    return ValueToJson(_r);
}

bool SaveJson::FromJson(const Json& _j, CampDataGenericInfo& _out, std::string& _error) {
    CampDataGenericInfo r;
    if (!RecordFromJson(_j, r, _error, "the generic record"))
        return false;
    // A negative count fits an int32_t, so only this test stops it. The local r keeps _out
    // untouched in this case too.
    if (r.campDataCount < 0) {
        _error = "campDataCount is negative";
        return false;
    }
    _out = r;
    return true;
}
bool SaveJson::FromJson(const Json& _j, CampaignData& _out, std::string& _error) {
    return RecordFromJson(_j, _out, _error, "the campaign record");
}
bool SaveJson::FromJson(const Json& _j, PlayerPreference& _out, std::string& _error) {
    return RecordFromJson(_j, _out, _error, "the preference record");
}
bool SaveJson::FromJson(const Json& _j, VideoOptionPreference& _out, std::string& _error) {
    return RecordFromJson(_j, _out, _error, "the video record");
}
bool SaveJson::FromJson(const Json& _j, ExtraOptionPreference& _out, std::string& _error) {
    return RecordFromJson(_j, _out, _error, "the extra-options record");
}
bool SaveJson::FromJson(const Json& _j, TrophiesData& _out, std::string& _error) {
    return RecordFromJson(_j, _out, _error, "the trophies record");
}

std::string SaveJson::Text(const CampDataGenericInfo& _r) {
    return RecordText(_r, 64);
}
std::string SaveJson::Text(const CampaignData& _r) {
    // Only a reservation to avoid regrowing, not a limit: three slots of 100 nodes each give 512 +
    // 3 * (400 + 5600) = 18512 bytes, and a longer text still fits.
    size_t estimate = 512;
    for (const auto& s : _r.slotsDatas) estimate += 400 + s.visitedNodes.size() * 56;
    return RecordText(_r, estimate);
}
std::string SaveJson::Text(const CampaignData& _r, SlotTexts& _cache) {
    size_t estimate = 512;
    for (const auto& s : _r.slotsDatas) estimate += 400 + s.visitedNodes.size() * 56;
    CompactWriter w(estimate);
    WriteValue(w, _r, &_cache);
    return w.Take();
}
std::vector<SaveJson::Piece> SaveJson::Pieces(const CampaignData& _r, SlotTexts& _cache) {
    std::vector<Piece> pieces;
    // A small buffer is enough to start with, because slot texts go out as pieces and never pass
    // through this writer's own string. The Flush at the end is needed for the closing brackets,
    // without which the joined pieces would be cut short.
    CompactWriter w(512);
    w.CutInto(&pieces);
    WriteValue(w, _r, &_cache);
    w.Flush();
    return pieces;
}
std::string SaveJson::Text(const PlayerPreference& _r) {
    return RecordText(_r, 160);
}
std::string SaveJson::Text(const VideoOptionPreference& _r) {
    return RecordText(_r, 64);
}
std::string SaveJson::Text(const ExtraOptionPreference& _r) {
    return RecordText(_r, 32);
}
std::string SaveJson::Text(const TrophiesData& _r) {
    return RecordText(_r, 16 + _r.trophies.size() * 44);
}

// An indent of -1 gives compact text on one line. Invalid UTF-8 is replaced with U+FFFD instead of
// throwing, which is what lets EncodeJsonText count on valid text.
std::string SaveJson::Dump(const Json& _j) {
    return _j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Text left over after the JSON value is an error too. The library's exceptions end here as a
// message, so Decode can pass the result on without a try of its own.
std::optional<Json> SaveJson::Parse(std::string_view _text, std::string& _error) {
    try {
        return Json::parse(_text.begin(), _text.end());
    } catch (const std::exception& e) {
        _error = e.what();
        return std::nullopt;
    }
}

}  // namespace fb
