#pragma once
// UTF-8 helpers for text widgets: texts are stored as UTF-8 and indexed by byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace fb::utf8 {

// Decodes the sequence at _i and moves _i past it; a malformed byte reads as U+FFFD and counts one.
inline char32_t Next(std::string_view _s, size_t& _i) {
    auto c = static_cast<unsigned char>(_s[_i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || _i + size_t(len) > _s.size()) {
        ++_i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        auto d = static_cast<unsigned char>(_s[_i + size_t(k)]);
        if ((d & 0xC0) != 0x80) {
            ++_i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    _i += size_t(len);
    return cp;
}

inline size_t Count(std::string_view _s) {
    size_t n = 0;
    for (size_t i = 0; i < _s.size(); ++n) Next(_s, i);
    return n;
}

// Start of the character before byte _i (0 at the start).
inline size_t Prev(std::string_view _s, size_t _i) {
    if (_i == 0)
        return 0;
    size_t j = _i - 1;
    while (j > 0 && (static_cast<unsigned char>(_s[j]) & 0xC0) == 0x80 && _i - j < 4) --j;
    return j;
}

inline void Append(std::string& _out, char32_t _c) {
    if (_c < 0x80) {
        _out += char(_c);
    } else if (_c < 0x800) {
        _out += char(0xC0 | (_c >> 6));
        _out += char(0x80 | (_c & 0x3F));
    } else if (_c < 0x10000) {
        _out += char(0xE0 | (_c >> 12));
        _out += char(0x80 | ((_c >> 6) & 0x3F));
        _out += char(0x80 | (_c & 0x3F));
    } else {
        _out += char(0xF0 | (_c >> 18));
        _out += char(0x80 | ((_c >> 12) & 0x3F));
        _out += char(0x80 | ((_c >> 6) & 0x3F));
        _out += char(0x80 | (_c & 0x3F));
    }
}

}  // namespace fb::utf8
