/*
 * Checks the transform that turns save text into its scrambled form and back: the same call with
 * the same key does both, so a second pass must restore the exact bytes. One test crosses a table
 * of texts with a table of keys, and another sends nearly all of Unicode through the default key.
 * The rest cover refusals: malformed UTF-8 yields no value, while an unusable key is logged and
 * replaced by the default.
 */
#include "playerdata/SaveScrambler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Log.h"

namespace fb {
namespace {

// Works on valid UTF-8 only, judging by lead bytes: é is two bytes and counts 1, 🐉 is four bytes
// and counts 2.
size_t Utf16Length(const std::u8string& _s) {
    size_t n = 0;
    for (unsigned char c : _s) {
        if ((c & 0xC0) != 0x80)
            ++n;  // one per code point...
        if ((c & 0xF8) == 0xF0)
            ++n;  // ...and a second for a surrogate pair
    }
    return n;
}

std::string S(const std::u8string& _s) {
    return std::string(_s.begin(), _s.end());
}

// The last text sits on the borders where UTF-8 grows by a byte and on both sides of the surrogate
// range.
const std::vector<std::u8string> kTexts = {
    u8"",
    u8"{\"campDataCount\":2,\"lastCampaignPlayedIndex\":1}",
    u8"Perché è già così? Sì, però più tardi: àèéìòù ÀÈÉÌÒÙ",
    u8"La mia campagna 🐉🗝️ — “virgolette” «caporali» …",
    u8"👨‍👩‍👧‍👦 🇮🇹 🏳️‍🌈 𝄞 𐍈",
    u8"日本語のテキスト、中文、한국어",
    u8"controls \u0001\u0008\t\n\r\u001f and DEL \u007f",
    u8"edges \u0080 \u07ff \u0800 \ud7ff \ue000 \uffef \ufeff \uffff \U00010000 \U0010ffff",
};

const std::vector<char16_t> kKeys = {
    SaveScrambler::kDefaultKey, u'\u0001', u'\u001f', u'\u0020', u'\u007f', u'\u0080', u'\u02ff', u'\u03ff'};

TEST(SaveScramblerTest, EveryTextRoundTripsExactlyWithEveryValidKey) {
    for (char16_t key : kKeys) {
        SaveScrambler s(key);
        for (const auto& text : kTexts) {
            SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(key) << " text " << S(text));
            auto once = s.Apply(S(text));
            ASSERT_TRUE(once.has_value());  // the scrambled text is valid UTF-8 again
            // Compared in UTF-16 units because byte length is promised for the default key alone.
            EXPECT_EQ(Utf16Length(std::u8string(once->begin(), once->end())), Utf16Length(text));
            if (!text.empty()) {
                EXPECT_NE(*once, S(text));
            }
            auto twice = s.Apply(*once);
            ASSERT_TRUE(twice.has_value());
            EXPECT_EQ(*twice, S(text));
        }
    }
}

TEST(SaveScramblerTest, EveryCodePointRoundTripsWithTheDefaultKey) {
    std::u32string all;
    // Surrogates are skipped because UTF-8 cannot encode them; 1,112,063 code points remain.
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            all.push_back(cp);
    std::string utf8;
    for (char32_t cp : all) {
        // Encoded by hand, six bits per continuation byte: U+00E9 becomes C3 A9, U+1F409 becomes
        // F0 9F 90 89.
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    SaveScrambler s;
    auto once = s.Apply(utf8);
    ASSERT_TRUE(once.has_value());
    // The default key keeps every character's UTF-8 length, so a file is as long as its JSON.
    EXPECT_EQ(once->size(), utf8.size());
    EXPECT_EQ(s.Apply(*once), utf8);
}

TEST(SaveScramblerTest, DefaultKeyKeepsPrintableAsciiPrintable) {
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    auto out = SaveScrambler().Apply(ascii);
    ASSERT_TRUE(out.has_value());
    // Where char is signed, a byte above 0x7F is negative and fails the lower bound; where it is
    // unsigned, it fails the upper one.
    for (char c : *out) {
        EXPECT_GE(c, 0x20);
        EXPECT_LE(c, 0x7F);
    }
    // A scrambled JSON object never starts with a byte-order mark, which a reader would strip.
    EXPECT_NE(out->substr(0, 3), "\xEF\xBB\xBF");
}

TEST(SaveScramblerTest, InvalidUtf8IsRefused) {
    for (const std::string bad : {"\xC3", "\x80", "ok\xC3(", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveScrambler().Apply(bad).has_value());
    }
}

TEST(SaveScramblerTest, KeysThatCouldBreakTextAreRefused) {
    for (char16_t key : {u'\u0000', u'\u0400', static_cast<char16_t>(0xD800), u'\uffff'}) {
        // Cleared for each key, so that the message found below comes from this constructor and
        // not from an earlier round.
        Log::ClearHistory();
        SaveScrambler s(key);
        EXPECT_EQ(s.Key(), SaveScrambler::kDefaultKey);
        EXPECT_TRUE(Log::HistoryContains("SaveScrambler: key"));
    }
    EXPECT_TRUE(SaveScrambler::IsValidKey(u'\u03ff'));
    EXPECT_FALSE(SaveScrambler::IsValidKey(u'\u0400'));
}

}  // namespace
}  // namespace fb
