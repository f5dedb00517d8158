#include "core/LangManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "LangTestSupport.h"
#include "platform/object/Event.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

using langtest::ErrorCount;
using langtest::LoggedError;

// The fixture strings file, read through the resource store as the game reads "LangXML".
class LangManagerStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourceStore::ClearRoots();
        ResourceStore::AddRoot(FATEBOOK_TEST_DATA "/lang");
        Log::ClearHistory();
    }
    World world;  // holds the roots mounted here, and drops them at the end of the test
};

TEST_F(LangManagerStoreTest, EntriesReadTheirPlainTextContent) {
    LangManager eng("eng");
    EXPECT_EQ(eng.language(), "eng");
    EXPECT_FALSE(eng.usingBuiltInStrings());
    const std::map<std::string, std::string> expected = {
        {"greeting", "Hello"},
        {"nested", "Press here to go on."},  // markup of nested elements is dropped, their text kept
        {"spaced", "salt and ash"},          // the blank between two inline elements stays
        {"escaped", "Fish & chips <hot>\nsecond line"},
        {"cdata", "a <raw> text"},
        {"empty", ""},
        {"only_eng", "English only"},
    };
    EXPECT_EQ(eng.strings().size(), expected.size());
    for (auto& [key, text] : expected) EXPECT_EQ(eng.getString(key), text) << key;
    EXPECT_EQ(Log::History().size(), 0u) << "no look-up above is of a missing key";

    LangManager ita(CurrentLang::ita);
    EXPECT_EQ(ita.getString("nested"), "Premi qui per andare avanti.");
    EXPECT_EQ(ita.getString("spaced"), "sale e cenere");
}

TEST_F(LangManagerStoreTest, OnlyTheFirstSectionOfALanguageIsRead) {
    LangManager eng("eng");
    EXPECT_EQ(eng.getString("greeting"), "Hello");
}

TEST_F(LangManagerStoreTest, KeyOfTheOtherLanguageOnlyIsMissing) {
    LangManager eng("eng");
    EXPECT_EQ(eng.getString("only_ita"), "");
    EXPECT_TRUE(LoggedError("The specified string does not exist: only_ita"));
    EXPECT_FALSE(eng.hasString("only_ita"));

    Log::ClearHistory();
    eng.setLanguage("ita");
    EXPECT_EQ(eng.getString("only_ita"), "Solo italiano");
    EXPECT_EQ(eng.getString("only_eng"), "");
    EXPECT_TRUE(LoggedError("The specified string does not exist: only_eng"));
}

TEST_F(LangManagerStoreTest, MissingLanguageLeavesTheTableEmpty) {
    LangManager mgr("eng");
    mgr.setLanguage("fra");
    EXPECT_TRUE(LoggedError("The specified language does not exist: fra"));
    EXPECT_TRUE(mgr.strings().empty());
    EXPECT_EQ(mgr.language(), "fra");
    EXPECT_EQ(mgr.getString("greeting"), "");
    EXPECT_TRUE(LoggedError("The specified string does not exist: greeting"));
    EXPECT_FALSE(mgr.usingBuiltInStrings());

    mgr.setLanguage("eng");
    EXPECT_EQ(mgr.getString("greeting"), "Hello");
}

// The strings file is read again on every change: nothing is cached between languages, so an edit
// of the file shows at the next change.
TEST(LangManagerTest, EveryLanguageChangeReadsTheFileAgain) {
    std::string file = R"(<r><eng><s name="k">one</s></eng><ita><s name="k">uno</s></ita></r>)";
    int reads = 0;
    std::vector<std::string> askedFor;
    LangManager mgr("eng", [&](const std::string& _name) {
        ++reads;
        askedFor.push_back(_name);
        return std::optional<std::string>(file);
    });
    EXPECT_EQ(mgr.getString("k"), "one");
    file = R"(<r><eng><s name="k">two</s></eng><ita><s name="k">due</s></ita></r>)";
    mgr.setLanguage(CurrentLang::ita);
    EXPECT_EQ(mgr.getString("k"), "due");
    mgr.setLanguage("eng");
    EXPECT_EQ(mgr.getString("k"), "two");
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(askedFor, std::vector<std::string>(3, "LangXML"));
}

// A file that cannot be loaded must not blank the menus: the last good table of the language stays,
// and at the very first load the built-in strings stand in.
TEST(LangManagerTest, UnloadableFileKeepsTheTextsOnScreen) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* because;
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "it cannot be read"},
        {"not well-formed", std::string(R"(<r><eng><s name="k">x</eng></r>)"), "not well-formed XML"},
        {"no root element", std::string("   "), "not well-formed XML"},
        {"duplicate key", std::string(R"(<r><eng><s name="k">a</s><s name="k">b</s></eng></r>)"),
         "section eng has the key k twice"},
        {"comment entry", std::string(R"(<r><eng><!-- note --><s name="k">a</s></eng></r>)"),
         "section eng holds a comment where an entry is expected"},
        {"text entry", std::string(R"(<r><eng>stray<s name="k">a</s></eng></r>)"),
         "section eng holds a text where an entry is expected"},
        {"entry without name", std::string(R"(<r><eng><s>a</s></eng></r>)"),
         "section eng has an entry <s> without a name"},
        {"entry with empty name", std::string(R"(<r><eng><s name="">a</s></eng></r>)"),
         "section eng has an entry <s> without a name"},
    };
    const std::string good = R"(<r><eng><s name="k">kept</s></eng><ita><s name="k">tenuto</s></ita></r>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> file = good;
        LangManager mgr("ita", [&](const std::string&) { return file; });
        ASSERT_EQ(mgr.getString("k"), "tenuto");

        Log::ClearHistory();
        file = c.file;
        mgr.setLanguage("eng");
        // The English section was read with the Italian one: its last good table is what shows.
        EXPECT_EQ(mgr.getString("k"), "kept");
        EXPECT_FALSE(mgr.usingBuiltInStrings());
        ASSERT_FALSE(Log::History().empty());
        EXPECT_NE(Log::History().front().find(c.because), std::string::npos) << Log::History().front();
        EXPECT_NE(Log::History().front().find("keeping its last good strings"), std::string::npos);

        Log::ClearHistory();
        LangManager first("eng", [&](const std::string&) { return file; });
        EXPECT_TRUE(first.usingBuiltInStrings());
        EXPECT_EQ(first.getString("main_menu_continue"), "Continue");
        EXPECT_NE(Log::History().front().find("using the built-in strings"), std::string::npos);

        file = good;  // the file repaired: the next change reads it again
        first.setLanguage("ita");
        EXPECT_FALSE(first.usingBuiltInStrings());
        EXPECT_EQ(first.getString("k"), "tenuto");
        EXPECT_FALSE(first.hasString("main_menu_continue"));
    }
    LangManager italian("ita", [](const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(italian.getString("main_menu_continue"), "Continua");
}

// A broken Italian section with a sound English one: the Italian player reads the English texts
// (not the few built-in strings and empty titles), and once Italian was good its last table stays,
// with English standing in only for the keys it lacks. One error line per load says so.
TEST(LangManagerTest, ABrokenSectionFallsBackToItsLastGoodTableThenKeyByKeyToTheOtherLanguage) {
    const std::string brokenIta = R"(<r><eng><s name="title">Ashes</s><s name="new">New</s></eng>)"
                                  R"(<ita><s name="title">a</s><s name="title">b</s></ita></r>)";
    std::optional<std::string> file = brokenIta;
    Log::ClearHistory();
    LangManager mgr("ita", [&](const std::string&) { return file; });
    EXPECT_EQ(mgr.getString("title"), "Ashes");
    EXPECT_TRUE(mgr.hasString("new"));
    EXPECT_FALSE(mgr.usingBuiltInStrings());
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(
        LoggedError("The strings file LangXML cannot be loaded for ita (section ita has the key title "
                    "twice); using the eng texts"));

    file = R"(<r><eng><s name="title">Ashes</s></eng><ita><s name="title">Ceneri</s></ita></r>)";
    mgr.setLanguage("ita");
    EXPECT_EQ(mgr.getString("title"), "Ceneri");

    file = brokenIta;
    Log::ClearHistory();
    mgr.setLanguage("ita");
    EXPECT_EQ(mgr.getString("title"), "Ceneri");
    EXPECT_EQ(mgr.getString("new"), "New");
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(LoggedError(
        "The strings file LangXML cannot be loaded for ita (section ita has the key title twice); "
        "keeping its last good strings, and the eng text where they lack a key"));
}

// Only the section being loaded has to be sound: a slip in the Italian entries does not take the
// English texts away.
TEST(LangManagerTest, AFaultInAnotherSectionDoesNotStopALanguage) {
    auto mgr = LangManager::FromXmlText(
        R"(<r><eng><s name="k">fine</s></eng><ita><s name="k">a</s><s name="k">b</s></ita></r>)", "eng");
    EXPECT_EQ(mgr.getString("k"), "fine");
    EXPECT_TRUE(LangManager::ReadSection(R"(<r><ita><s name="k">a</s><s name="k">b</s></ita></r>)", "ita")
                    .error.find("twice") != std::string::npos);
}

TEST(LangManagerTest, ReadSectionKeepsTheDocumentOrderOfKeys) {
    auto section = LangManager::ReadSection(
        "<r>\n  <eng>\n    <a name=\"z\">1</a>\n    <b name=\"a\">2</b>\n    <c name=\"m\">3</c>\n  "
        "</eng>\n</r>",
        "eng");
    ASSERT_TRUE(section.loaded);
    ASSERT_TRUE(section.languageFound);
    EXPECT_EQ(section.keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(section.table.at("a"), "2");
}

// The order of a language change: the controller stores the language, the table reloads, then the
// language-change event lets every bound text read its key again.
TEST(LangManagerTest, BoundTextsFollowTwoChangesInARow) {
    auto mgr = LangManager::FromXmlText(R"(<r>
        <eng><s name="title">Trophies</s><s name="back">Back</s></eng>
        <ita><s name="title">Trofei</s><s name="back">Indietro</s></ita></r>)",
                                        "eng");
    Event<> onChangeLanguage;
    std::map<std::string, std::string> shown;  // widget -> text
    std::vector<LangManager::TextBinding> bindings;
    bindings.emplace_back([&](const std::string& _t) { shown["titleText"] = _t; }, "title");
    bindings.emplace_back([&](const std::string& _t) { shown["backText"] = _t; }, "back");
    bindings.emplace_back([&](const std::string& _t) { shown["otherTitle"] = _t; }, "title");
    std::vector<Subscription> subs;
    for (auto& b : bindings) {
        b.Start(mgr);
        subs.emplace_back(onChangeLanguage, onChangeLanguage.Subscribe([&b] { b.Refresh(); }));
    }
    EXPECT_EQ(shown["titleText"], "Trophies");

    std::vector<std::string> stored;
    auto changeLanguage = [&](CurrentLang _lang) {
        stored.push_back(LangCode(_lang));
        mgr.setLanguage(_lang);
        onChangeLanguage.Raise();
    };
    std::vector<std::string> seenInEvent;
    auto probe = onChangeLanguage.Subscribe([&] { seenInEvent.push_back(mgr.getString("back")); });

    changeLanguage(CurrentLang::ita);
    changeLanguage(CurrentLang::eng);
    changeLanguage(CurrentLang::ita);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{
                         {"titleText", "Trofei"}, {"backText", "Indietro"}, {"otherTitle", "Trofei"}}));
    EXPECT_EQ(seenInEvent, (std::vector<std::string>{"Indietro", "Back", "Indietro"}));
    EXPECT_EQ(stored, (std::vector<std::string>{"ita", "eng", "ita"}));
    onChangeLanguage.Unsubscribe(probe);
}

TEST(LangTextBindingTest, KeyChangeWaitsForTheNextRefresh) {
    auto mgr =
        LangManager::FromXmlText(R"(<r><eng><s name="a">Alpha</s><s name="b">Beta</s></eng></r>)", "eng");
    std::vector<std::string> texts;
    LangManager::TextBinding binding([&](const std::string& _t) { texts.push_back(_t); });
    binding.SetTextKeyName("a");
    binding.Refresh();  // not started: the widget keeps whatever it had
    EXPECT_TRUE(texts.empty());

    binding.Start(mgr);
    EXPECT_EQ(texts, std::vector<std::string>{"Alpha"});
    binding.SetTextKeyName("b");
    EXPECT_EQ(binding.GetTextKeyName(), "b");
    EXPECT_EQ(texts.size(), 1u);
    binding.Refresh();
    EXPECT_EQ(texts.back(), "Beta");

    binding.Stop();
    binding.Refresh();
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_FALSE(binding.IsStarted());
}

TEST(LangTextBindingTest, MissingKeyShowsAnEmptyText) {
    auto mgr = LangManager::FromXmlText(R"(<r><eng><s name="a">Alpha</s></eng></r>)", "eng");
    std::string shown = "old";
    Log::ClearHistory();
    LangManager::TextBinding binding([&](const std::string& _t) { shown = _t; }, "nope");
    binding.Start(mgr);
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(LoggedError("The specified string does not exist: nope"));
}

}  // namespace
}  // namespace fb
