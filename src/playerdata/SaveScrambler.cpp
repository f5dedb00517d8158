#include "playerdata/SaveScrambler.h"

#include <cstdint>
#include <cstring>

#include "platform/device/Log.h"

namespace fb {
namespace {

// Decodes one code point at _i, advancing _i; false on any malformed sequence.
bool DecodeUtf8(std::string_view _s, size_t& _i, char32_t& _cp) {
    const auto b0 = static_cast<uint8_t>(_s[_i]);
    if (b0 < 0x80) {
        _cp = b0;
        ++_i;
        return true;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        min = 0x80;
        _cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        min = 0x800;
        _cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        min = 0x10000;
        _cp = b0 & 0x07;
    } else {
        return false;
    }
    if (_i + len > _s.size())
        return false;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<uint8_t>(_s[_i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        _cp = (_cp << 6) | (b & 0x3F);
    }
    if (_cp < min || _cp > 0x10FFFF || (_cp >= 0xD800 && _cp <= 0xDFFF))
        return false;
    _i += len;
    return true;
}

void EncodeUtf8(char32_t _cp, std::string& _out) {
    if (_cp < 0x80) {
        _out.push_back(static_cast<char>(_cp));
    } else if (_cp < 0x800) {
        _out.push_back(static_cast<char>(0xC0 | (_cp >> 6)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    } else if (_cp < 0x10000) {
        _out.push_back(static_cast<char>(0xE0 | (_cp >> 12)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    } else {
        _out.push_back(static_cast<char>(0xF0 | (_cp >> 18)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 12) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    }
}

}  // namespace

bool SaveScrambler::IsValidKey(char16_t _key) {
    return _key != 0 && _key < 0x400;
}

SaveScrambler::SaveScrambler(char16_t _key) : key(_key) {
    if (!IsValidKey(_key)) {
        Log::Error(
            "SaveScrambler: key U+{:04X} refused (it must be between U+0001 and U+03FF); using U+{:04X}",
            static_cast<unsigned>(_key), static_cast<unsigned>(kDefaultKey));
        key = kDefaultKey;
    }
}

std::optional<std::string> SaveScrambler::Apply(std::string_view _utf8) const {
    std::string out;
    out.reserve(_utf8.size());
    // Most of a save file is ASCII; with a key below U+0080 an ASCII byte stays one ASCII byte.
    const bool asciiKey = key < 0x80;
    const auto k = static_cast<unsigned char>(key);
    size_t i = 0;
    while (i < _utf8.size()) {
        if (asciiKey) {
            // The ASCII run from here is found first (eight bytes at a time), so that the output
            // grows by the run alone: growing it by all that is left at every run made a text with
            // many non-ASCII characters quadratic.
            constexpr uint64_t kHigh = 0x8080808080808080ull;
            size_t end = i;
            uint64_t v;
            while (end + 8 <= _utf8.size()) {
                std::memcpy(&v, _utf8.data() + end, 8);
                if (v & kHigh)
                    break;
                end += 8;
            }
            while (end < _utf8.size() && static_cast<unsigned char>(_utf8[end]) < 0x80) ++end;
            if (end > i) {
                const uint64_t key8 = 0x0101010101010101ull * k;
                const size_t at = out.size();
                out.resize(at + (end - i));
                char* dst = out.data() + at;
                for (; i + 8 <= end; i += 8, dst += 8) {
                    std::memcpy(&v, _utf8.data() + i, 8);
                    v ^= key8;
                    std::memcpy(dst, &v, 8);
                }
                for (; i < end; ++i, ++dst) *dst = static_cast<char>(_utf8[i] ^ k);
                continue;
            }
        }
        char32_t cp;
        if (!DecodeUtf8(_utf8, i, cp))
            return std::nullopt;
        if (cp < 0x10000) {
            EncodeUtf8(cp ^ key, out);
        } else {
            // The same XOR on both halves of the surrogate pair; each half stays in its range.
            const char32_t v = cp - 0x10000;
            const char32_t hi = ((0xD800 + (v >> 10)) ^ key) - 0xD800;
            const char32_t lo = ((0xDC00 + (v & 0x3FF)) ^ key) - 0xDC00;
            EncodeUtf8(0x10000 + ((hi << 10) | lo), out);
        }
    }
    return out;
}

}  // namespace fb
