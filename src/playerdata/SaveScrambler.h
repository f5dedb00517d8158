#pragma once
// The scrambling of the save files: every UTF-16 code unit of the text is XORed with the key's one
// code unit. It keeps the files from being read or edited casually; it is not encryption.
//
// The key is below U+0400, so the XOR never touches the top six bits of a code unit: a surrogate
// stays a surrogate of the same half and nothing else becomes one. Any valid text therefore
// scrambles to valid text, which is written as UTF-8 and reads back exactly. The default key is
// also below U+0020, so every code point stays in its own block of 32: ASCII stays ASCII (printable
// characters stay printable or become DEL), and the UTF-8 byte length of every character is kept.
#include <optional>
#include <string>
#include <string_view>

namespace fb {

class SaveScrambler {
public:
    // The key of every save file this game has written; change it and older files no longer read.
    static constexpr char16_t kDefaultKey = u'\u0015';

    // A key must be non-zero and below U+0400 (see above).
    static bool IsValidKey(char16_t _key);

    // A key that is not valid is refused with an error line; the default key is used instead.
    explicit SaveScrambler(char16_t _key = kDefaultKey);
    char16_t Key() const { return key; }

    // Scrambles and unscrambles alike (the XOR is its own inverse). Nothing when _utf8 is not
    // valid UTF-8 (overlong forms, encoded surrogates, beyond U+10FFFF, cut sequences).
    std::optional<std::string> Apply(std::string_view _utf8) const;

private:
    char16_t key;
};

}  // namespace fb
