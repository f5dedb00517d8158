#pragma once
// The value rules of the node file format, in one place for the node reader and the story linter:
// what a boolean, a number and a node name may be, and what text a node file may hold (UTF-8, or
// UTF-16 with a byte-order mark; entities only those XML itself defines). Header only, on the
// standard library alone, so that the linter applies the very rules the game reads by.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fb::NodeValues {

inline bool IsXmlSpace(char _c) {
    return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\r';
}

inline std::string_view Trim(std::string_view _v) {
    while (!_v.empty() && IsXmlSpace(_v.front())) _v.remove_prefix(1);
    while (!_v.empty() && IsXmlSpace(_v.back())) _v.remove_suffix(1);
    return _v;
}

// "true", "false", "1" or "0", surrounding whitespace allowed.
inline std::optional<bool> ParseBool(std::string_view _v) {
    _v = Trim(_v);
    if (_v == "true" || _v == "1")
        return true;
    if (_v == "false" || _v == "0")
        return false;
    return std::nullopt;
}

// A decimal integer from _min to _max: one optional sign, then digits only, surrounding whitespace
// allowed. "+-5", "0x10", "1.0", "1e3" and "" are not numbers.
inline std::optional<long long> ParseInteger(std::string_view _v, long long _min, long long _max) {
    _v = Trim(_v);
    bool negative = false;
    if (!_v.empty() && (_v.front() == '+' || _v.front() == '-')) {
        negative = _v.front() == '-';
        _v.remove_prefix(1);
    }
    if (_v.empty())
        return std::nullopt;
    const long long limit = negative ? -_min : _max;  // the magnitude allowed on this side
    long long magnitude = 0;
    for (char c : _v) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;  // checked per digit, so it cannot overflow
    }
    return negative ? -magnitude : magnitude;
}

// The numbers of a node file: signed 16-bit.
inline std::optional<int> ParseInt16(std::string_view _v) {
    auto n = ParseInteger(_v, INT16_MIN, INT16_MAX);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

// The longest node name: far above the names of the story ("n0001", "t_12", "gameOver").
inline constexpr size_t kMaxNodeNameLength = 64;

// A node name: letters, digits, "_" and "-", at most kMaxNodeNameLength. A file extension, a path,
// spaces or any other character make it something else, so no node can answer to two names.
inline bool IsNodeName(std::string_view _name) {
    if (_name.empty() || _name.size() > kMaxNodeNameLength)
        return false;
    for (char c : _name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Where the first byte that is not well-formed UTF-8 sits (overlong forms, encoded surrogates,
// beyond U+10FFFF, cut sequences), or nothing when the whole text is.
inline std::optional<size_t> FirstInvalidUtf8(std::string_view _text) {
    const auto* s = reinterpret_cast<const unsigned char*>(_text.data());
    size_t n = _text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return i;
        }
        if (i + len > n || s[i + 1] < lo || s[i + 1] > hi)
            return i;
        for (size_t k = 2; k < len; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        i += len;
    }
    return std::nullopt;
}

enum class TextEncoding { Utf8, Utf16LE, Utf16BE };

// A node file is UTF-8 (a byte-order mark allowed) unless it starts with a UTF-16 byte-order mark.
inline TextEncoding DetectEncoding(std::string_view _text) {
    if (_text.size() >= 2 && static_cast<unsigned char>(_text[0]) == 0xFF &&
        static_cast<unsigned char>(_text[1]) == 0xFE)
        return TextEncoding::Utf16LE;
    if (_text.size() >= 2 && static_cast<unsigned char>(_text[0]) == 0xFE &&
        static_cast<unsigned char>(_text[1]) == 0xFF)
        return TextEncoding::Utf16BE;
    return TextEncoding::Utf8;
}

// The UTF-8 form of UTF-16 text (after its byte-order mark), or nothing when it is not valid
// UTF-16 (an odd byte count, a surrogate without its pair). _badAt is the offset in _utf16 of the
// first fault.
inline std::optional<std::string> Utf16ToUtf8(std::string_view _utf16, bool _bigEndian,
                                              size_t* _badAt = nullptr) {
    auto fail = [&](size_t _at) -> std::optional<std::string> {
        if (_badAt)
            *_badAt = _at;
        return std::nullopt;
    };
    if (_utf16.size() % 2 != 0)
        return fail(_utf16.size() - 1);
    auto unit = [&](size_t _i) -> uint32_t {
        auto b0 = static_cast<unsigned char>(_utf16[_i]), b1 = static_cast<unsigned char>(_utf16[_i + 1]);
        return _bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    std::string out;
    out.reserve(_utf16.size());
    for (size_t i = 0; i < _utf16.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 4 > _utf16.size())
                return fail(i);
            uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return fail(i);
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return fail(i);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A character XML allows in a document.
inline bool IsXmlChar(uint32_t _c) {
    return _c == 0x9 || _c == 0xA || _c == 0xD || (_c >= 0x20 && _c <= 0xD7FF) ||
           (_c >= 0xE000 && _c <= 0xFFFD) || (_c >= 0x10000 && _c <= 0x10FFFF);
}

// The first reference in raw (not yet unescaped) text or attribute value that XML does not define
// by itself: an entity other than lt, gt, amp, apos and quot ("&nbsp;"), a character reference to
// something that is not an XML character ("&#0;"), or a bare "&". Nothing when every one is fine.
// Returns the offset of the "&" and the reference as written.
struct BadReference {
    size_t offset;
    std::string reference;
};
inline std::optional<BadReference> FirstBadReference(std::string_view _raw) {
    for (size_t amp = _raw.find('&'); amp != std::string_view::npos; amp = _raw.find('&', amp + 1)) {
        size_t semi = _raw.find(';', amp + 1);
        std::string_view body =
            semi == std::string_view::npos ? std::string_view() : _raw.substr(amp + 1, semi - amp - 1);
        std::string written(_raw.substr(amp, semi == std::string_view::npos ? 1 : semi - amp + 1));
        if (semi == std::string_view::npos || body.empty() || body.size() > 32)
            return BadReference{amp, std::string(_raw.substr(amp, std::min<size_t>(_raw.size() - amp, 12)))};
        if (body == "lt" || body == "gt" || body == "amp" || body == "apos" || body == "quot")
            continue;
        if (body.front() == '#') {
            std::string_view digits = body.substr(1);
            int base = 10;
            if (!digits.empty() && digits.front() == 'x') {
                base = 16;
                digits.remove_prefix(1);
            }
            uint64_t code = 0;
            bool ok = !digits.empty() && digits.size() <= 8;
            for (char c : digits) {
                int d = (c >= '0' && c <= '9')                 ? c - '0'
                        : (base == 16 && c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                               : -1;
                if (d < 0) {
                    ok = false;
                    break;
                }
                code = code * base + d;
            }
            if (ok && code <= 0x10FFFF && IsXmlChar(static_cast<uint32_t>(code)))
                continue;
        }
        return BadReference{amp, written};
    }
    return std::nullopt;
}

// The same over a whole document: references count in text and attribute values; comments, CDATA
// sections, processing instructions and the document type declaration are skipped, since a "&"
// there is not a reference.
inline std::optional<BadReference> FirstBadReferenceInDocument(std::string_view _doc) {
    size_t i = 0;
    while (i < _doc.size()) {
        size_t lt = _doc.find('<', i);
        std::string_view run = _doc.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        if (auto bad = FirstBadReference(run)) {
            bad->offset += i;
            return bad;
        }
        if (lt == std::string_view::npos)
            return std::nullopt;
        std::string_view rest = _doc.substr(lt);
        auto skipTo = [&](std::string_view _end) {
            size_t e = _doc.find(_end, lt);
            i = e == std::string_view::npos ? _doc.size() : e + _end.size();
        };
        if (rest.substr(0, 4) == "<!--") {
            skipTo("-->");
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            skipTo("]]>");
        } else if (rest.substr(0, 2) == "<?") {
            skipTo("?>");
        } else if (rest.substr(0, 2) == "<!") {
            // A document type declaration, with its internal subset in [...] when it has one.
            size_t bracket = _doc.find('[', lt), close = _doc.find('>', lt);
            if (bracket != std::string_view::npos && bracket < close) {
                size_t end = _doc.find("]", bracket);
                close = end == std::string_view::npos ? end : _doc.find('>', end);
            }
            i = close == std::string_view::npos ? _doc.size() : close + 1;
        } else {
            // A tag: attribute values may hold references, and a ">" may sit inside a quoted value.
            size_t j = lt + 1;
            char quote = 0;
            size_t valueStart = 0;
            for (; j < _doc.size(); ++j) {
                char c = _doc[j];
                if (quote) {
                    if (c == quote) {
                        if (auto bad = FirstBadReference(_doc.substr(valueStart, j - valueStart))) {
                            bad->offset += valueStart;
                            return bad;
                        }
                        quote = 0;
                    }
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    valueStart = j + 1;
                } else if (c == '>') {
                    break;
                }
            }
            i = j + 1;
        }
    }
    return std::nullopt;
}

}  // namespace fb::NodeValues
