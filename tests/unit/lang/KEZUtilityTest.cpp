/*
 * Covers the character table, looked up by index and by name, and two small float helpers. Failed
 * lookups do not throw: they return an empty text or -1 and log an error, so those tests clear the
 * log history first and then inspect it.
 */
#include "core/KEZUtility.h"

#include <gtest/gtest.h>

#include "LangTestSupport.h"

namespace fb {
namespace {

using langtest::LoggedError;

TEST(KEZUtilityTest, CharacterTable) {
    const char* names[] = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};
    const char* starts[] = {"n0099", "n0098", "n0001", "n0134"};
    // The bound comes from the code under test while both arrays hold four entries, so a new
    // character needs its name and starting node added here, in index order.
    for (int i = 0; i < KEZUtility::pgCount; ++i) {
        EXPECT_EQ(KEZUtility::GetPgNameByIndex(i), names[i]);
        EXPECT_EQ(KEZUtility::GetPgStartingNode(i), starts[i]);
        EXPECT_EQ(KEZUtility::GetPgIndexByName(names[i]), i);
    }
}

TEST(KEZUtilityTest, IndexOutsideTheTableGivesNoName) {
    Log::ClearHistory();
    EXPECT_EQ(KEZUtility::GetPgNameByIndex(-1), "");
    // The valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(KEZUtility::GetPgStartingNode(4), "");
    EXPECT_EQ(langtest::ErrorCount(), 2u);
}

TEST(KEZUtilityTest, IndexByNameIgnoresCase) {
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c :
         {Case{"ferrik", 2}, Case{"Ferrik", 2}, Case{"hEmVaR", 3}, Case{"ostrel", 0}, Case{"Soryal", 1}}) {
        EXPECT_EQ(KEZUtility::GetPgIndexByName(c.name), c.index) << c.name;
    }
}

TEST(KEZUtilityTest, UnknownNameLogsAndGivesMinusOne) {
    // The last two differ from a real name by a trailing blank and a missing letter: the whole
    // name has to match, without trimming or prefixes.
    for (const char* name : {"nobody", "", "FERRIK ", "FERRI"}) {
        Log::ClearHistory();
        EXPECT_EQ(KEZUtility::GetPgIndexByName(name), -1) << name;
        EXPECT_TRUE(LoggedError("KEZ_UTIL.GetPgIndexByName errore ricerca indice")) << name;
    }
    Log::ClearHistory();
    KEZUtility::GetPgIndexByName("soryal");
    EXPECT_EQ(langtest::ErrorCount(), 0u);
}

TEST(KEZUtilityTest, MathModTakesTheSignOfTheDivisor) {
    struct Case {
        float number, mod, result;
    };
    // The result lies between 0 and the divisor: -5 mod 4 is -5 + 8 = 3, where std::fmod gives -1,
    // and 7 mod -3 is 7 - 9 = -2.
    for (const Case& c : {Case{-1, 4, 3}, Case{4, 4, 0}, Case{-1, 3, 2}, Case{5, 4, 1}, Case{0, 4, 0},
                          Case{-4, 4, 0}, Case{-5, 4, 3}, Case{7, -3, -2}, Case{2.5f, 1, 0.5f}}) {
        EXPECT_FLOAT_EQ(KEZUtility::MathMod(c.number, c.mod), c.result) << c.number << " mod " << c.mod;
    }
}

TEST(KEZUtilityTest, CloseEnoughIncludesTheLimit) {
    // 1.0, 1.5 and 0.5 are exact in binary, so the difference equals the limit without rounding.
    EXPECT_TRUE(KEZUtility::CloseEnoughForMe(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(KEZUtility::CloseEnoughForMe(1.5f, 1.0f, 0.5f));
    EXPECT_FALSE(KEZUtility::CloseEnoughForMe(1.0f, 1.51f, 0.5f));
    EXPECT_TRUE(KEZUtility::CloseEnoughForMe(2.0f, 2.0f, 0.0f));
}

}  // namespace
}  // namespace fb
