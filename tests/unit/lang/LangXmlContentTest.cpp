// The strings file shipped with the game: loadable in both languages, the same keys in both, every
// key the code asks for, and the trophy texts of the story's own table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/LangManager.h"
#include "platform/io/Files.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

std::string ShippedStringsFile() {
    auto text = Files::ReadText(FATEBOOK_SOURCE_DIR "/resources/LangXML.xml");
    return text ? *text : std::string();
}

// Keys of `_from` that `_in` lacks.
std::vector<std::string> Lacking(const LangManager::Section& _from, const LangManager::Section& _in) {
    std::vector<std::string> out;
    for (auto& k : _from.keys)
        if (!_in.table.count(k))
            out.push_back(k);
    return out;
}

std::string Join(const std::vector<std::string>& _v) {
    std::string s;
    for (auto& x : _v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

class ShippedLangXml : public ::testing::Test {
protected:
    void SetUp() override {
        text = ShippedStringsFile();
        ASSERT_FALSE(text.empty()) << "resources/LangXML.xml is missing";
        eng = LangManager::ReadSection(text, "eng");
        ita = LangManager::ReadSection(text, "ita");
        ASSERT_TRUE(eng.loaded && eng.languageFound) << eng.error;
        ASSERT_TRUE(ita.loaded && ita.languageFound) << ita.error;
    }
    std::string text;
    LangManager::Section eng, ita;
};

TEST_F(ShippedLangXml, IsTheResourceTheGameLoads) {
    auto viaStore = ResourceStore::LoadText("LangXML");
    ASSERT_TRUE(viaStore.has_value());
    EXPECT_EQ(*viaStore, text);
    LangManager mgr(CurrentLang::ita);
    EXPECT_FALSE(mgr.usingBuiltInStrings());
    EXPECT_EQ(mgr.strings().size(), ita.table.size());
}

TEST_F(ShippedLangXml, BothLanguagesHoldTheSameKeys) {
    EXPECT_EQ(Lacking(eng, ita), std::vector<std::string>{}) << "missing in ita: " << Join(Lacking(eng, ita));
    EXPECT_EQ(Lacking(ita, eng), std::vector<std::string>{}) << "missing in eng: " << Join(Lacking(ita, eng));
}

// The comparison above must be able to fail.
TEST(LangKeyComparison, FindsAKeyOnlyOneLanguageHas) {
    auto a = LangManager::ReadSection(R"(<r><eng><s name="x">1</s><s name="y">2</s></eng></r>)", "eng");
    auto b = LangManager::ReadSection(R"(<r><ita><s name="x">1</s></ita></r>)", "ita");
    EXPECT_EQ(Lacking(a, b), std::vector<std::string>{"y"});
    EXPECT_TRUE(Lacking(b, a).empty());
}

TEST_F(ShippedLangXml, HoldsEveryKeyTheCodeAsksFor) {
    std::vector<std::string> required = {
        // death question, lives
        "question_panel_1", "question_panel_yes", "question_panel_no", "lifes_text",
        // campaigns and slots
        "new_campaign", "created_prefix", "last_played_prefix", "camp_level_easy", "camp_level_medium",
        "camp_level_hard", "camp_level_hell", "player_data_quick_save", "slot_text", "slot_empty",
        "slot_question_new", "slot_question_overwrite",
        // video settings
        "yes_btn", "no_btn", "small", "medium", "large", "larger",
        // selection
        "selection_title_on_selection", "game_mode_explorer_text", "game_mode_explorer_desc_text",
        "game_mode_standard_desc_text", "assassin_text", "ranger_text", "master_ele_text", "bard_text",
        // story packs
        "dowloadMsg", "updater_check_upd", "updater_cant_upd_1", "updater_cant_upd_2", "updater_no_down_req",
        "updater_down_ongoing", "updater_down_compl"};
    for (int i = 0; i < 20; ++i) {
        required.push_back("kez_ach_title_" + std::to_string(i));
        required.push_back("kez_ach_desc_" + std::to_string(i));
    }
    for (int i = 0; i < 18; ++i) required.push_back("help_text_" + std::to_string(i));
    for (auto& key : required) {
        EXPECT_TRUE(eng.table.count(key)) << "eng lacks " << key;
        EXPECT_TRUE(ita.table.count(key)) << "ita lacks " << key;
    }
}

// Texts are put on widgets as they are, some with a number or " : ∞" appended by the code: stray
// blanks at either end would show. The download message is the one text the code continues with a
// number, so it ends with the space before it.
TEST_F(ShippedLangXml, TextsAreNotEmptyAndCarryNoStrayBlanks) {
    for (auto* section : {&eng, &ita}) {
        for (auto& [key, value] : section->table) {
            ASSERT_FALSE(value.empty()) << key;
            const bool endsWithBlank = value.back() == ' ' || value.back() == '\n' || value.back() == '\t';
            const bool startsWithBlank =
                value.front() == ' ' || value.front() == '\n' || value.front() == '\t';
            EXPECT_FALSE(startsWithBlank) << key;
            if (key == "dowloadMsg") {
                EXPECT_TRUE(value.size() > 1 && value.back() == ' ' && value[value.size() - 2] != ' ') << key;
            } else {
                EXPECT_FALSE(endsWithBlank) << key;
            }
        }
    }
}

// The trophy texts come from the story's table (index, eng title, eng description, ita title, ita
// description), so that the trophies panel and the story agree.
TEST_F(ShippedLangXml, TrophyTextsMatchTheStoryTable) {
    std::ifstream in(FATEBOOK_SOURCE_DIR "/content/story/trophies.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    std::set<int> seen;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t')) cols.push_back(col);
        ASSERT_EQ(cols.size(), 5u) << line;
        const std::string n = cols[0];
        seen.insert(std::stoi(n));
        EXPECT_EQ(eng.table["kez_ach_title_" + n], cols[1]);
        EXPECT_EQ(eng.table["kez_ach_desc_" + n], cols[2]);
        EXPECT_EQ(ita.table["kez_ach_title_" + n], cols[3]);
        EXPECT_EQ(ita.table["kez_ach_desc_" + n], cols[4]);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(ShippedLangXml, BuiltInStringsAreThoseOfTheFile) {
    ASSERT_FALSE(LangManager::BuiltInStrings().empty());
    for (auto& s : LangManager::BuiltInStrings()) {
        EXPECT_EQ(eng.table[s.key], s.eng) << s.key;
        EXPECT_EQ(ita.table[s.key], s.ita) << s.key;
    }
}

}  // namespace
}  // namespace fb
