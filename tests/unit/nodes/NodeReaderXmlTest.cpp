/*
 * Checks how node XML becomes node data: defaults, values carried from one element to the next,
 * language selection, number and boolean parsing, and the errors for text that cannot be used. One
 * group of tests reads the "full" fixture afresh for each test and compares whole sections of the
 * result. The others mostly wrap a small XML fragment in a minimal valid node, or pass complete
 * text, and read it through a static call or a reader built from text. Two kinds of failure are
 * kept apart: text that is not well-formed XML, and well-formed XML that does not conform to the
 * node format.
 */
#include "core/NodeReaderXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/io/Files.h"

namespace fb {
namespace {

// A file that cannot be read records a test failure and yields an empty string, so the caller goes
// on and fails at parsing.
std::string FixtureText(const std::string& _name) {
    auto text = Files::ReadText(std::string(FATEBOOK_TEST_DATA) + "/nodes/Nodes/" + _name + ".xml");
    EXPECT_TRUE(text.has_value()) << _name;
    return text.value_or("");
}

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. The
// node may therefore be null after a failure, and callers check it before they dereference it.
std::shared_ptr<const NodeData> ReadOk(std::string_view _text, std::string_view _lang = "eng") {
    NodeReadResult r = NodeReaderXml::ReadNodeData(_text, _lang);
    EXPECT_EQ(r.status, NodeReadStatus::Ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    return r.node;
}

// A node file with the two required sections and the given extra sections.
std::string NodeWith(const std::string& _sections, const std::string& _nodeAttrs = "name=\"x\"") {
    // Extra sections go after the story: "<dead/>" gives <n><node name="x"/><story/><dead/></n>.
    // Passing _nodeAttrs replaces the default name instead of adding to it.
    return "<n><node " + _nodeAttrs + "/><story/>" + _sections + "</n>";
}

class FullNode : public ::testing::Test {
protected:
    // The log is cleared before the read, so a message found by a test comes from this read. A
    // fatal failure here keeps the test body from running, which is why the tests use node without
    // a check.
    void SetUp() override {
        Log::ClearHistory();
        node = ReadOk(FixtureText("full"));
        ASSERT_NE(node, nullptr);
    }
    std::shared_ptr<const NodeData> node;
};

TEST_F(FullNode, NodeAttributes) {
    EXPECT_EQ(node->nodeName, "n0042");
    EXPECT_FALSE(node->nodeDead);  // " false " with whitespace
    EXPECT_TRUE(node->nodeCircular);
    // The character name belongs to the soundscape data although it is written as an attribute of
    // the node element, as the 'OSTREL' cases further down show.
    EXPECT_EQ(node->nodeSoundscape.nodeCharName, "FERRIK");
}

TEST_F(FullNode, LastBackgroundWinsAndKeepsEarlierMovieFlag) {
    EXPECT_EQ(node->nodeBackground.backPath, "backs/ferrik_cellar");
    EXPECT_TRUE(node->nodeBackground.isMovie);
}

// An attribute that is absent takes the value of the layer before it, so offset 10 and "embers"
// reach all three layers and the delay of 300 set by the second reaches the third. The type starts
// empty each time, as the third layer shows.
TEST_F(FullNode, LayersCarryOverOffsetsDelayAndEffectButNotType) {
    const auto& layers = node->nodeBackground.layers;
    ASSERT_EQ(layers.size(), 3u);  // the "background/Layers" one is skipped, the unknown child ignored
    EXPECT_EQ(layers[0], NodeLayer(1, "layer", "layers/fog", 10, 0, 0, "embers"));
    EXPECT_EQ(layers[1], NodeLayer(2, "particles", "layers/sparks", 10, 0, 300, "embers"));
    // The skipped layer still passed its offsetY on.
    EXPECT_EQ(layers[2], NodeLayer(4, "", "layers/rain", 10, -5, 300, "embers"));
    EXPECT_TRUE(Log::HistoryContains(" ERRORE PATH : manca il nome del layer. il Layer non verrà caricato "));
}

TEST_F(FullNode, StoryTakesEachPresentValueOfTheMatchingChildren) {
    EXPECT_EQ(node->nodeStory.storyText, "The cellar is dark & cold.");
    EXPECT_EQ(node->nodeStory.voicepath, "voices/eng/n0042");
}

// Choices are compared whole, so a value carried over by mistake shows up as well as one that was
// lost.
TEST_F(FullNode, ChoicesCarryOverAndTakeTheirLanguageChild) {
    const auto& c = node->nodeChoices;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0],
              NodeChoice(0, true, "n0043", "Sprites/013", "Light a torch", "voices/eng/n0042_c0", 0, "", ""));
    // Carried: visible, nextnode, iconpath. The matching child has no voicepath: empty, not carried.
    EXPECT_EQ(c[1], NodeChoice(1, true, "n0043", "Sprites/013", "Use the key", "", 1, "n0010.n0011", "0"));
    // No English child: text and voice of the previous choice; conditions are not carried.
    EXPECT_EQ(c[2], NodeChoice(2, true, "n0050", "Sprites/013", "Use the key", "", 2, "", ""));
}

// Group values run on into the next group: the second keeps 40, 500, 1, 2 and true, and changes 80
// to 60. Item values stop at the end of their group: the first group ends with 1, 1 and
// "sfx/drip", yet the item of the second starts again from 0, 0 and an empty path.
TEST_F(FullNode, SoundscapeCarriesGroupValuesAndItemValuesWithinAGroup) {
    const auto& s = node->nodeSoundscape;
    EXPECT_TRUE(s.gotSomething);
    ASSERT_TRUE(s.nodeSoundscapeGroups.has_value());
    const auto& g = *s.nodeSoundscapeGroups;
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], NodeSoundscapeGroup(
                        1, 2, 40, 80, 500, 1, 2, true,
                        {NodeSoundscapeItem(1, 0, "sfx/drip"), NodeSoundscapeItem(1, 1, "sfx/drip")}));
    EXPECT_EQ(g[1], NodeSoundscapeGroup(2, 2, 40, 60, 500, 1, 2, true, {NodeSoundscapeItem(0, 0, "")}));
}

TEST_F(FullNode, DeadListFromTheFirstDeadSectionByExactName) {
    // "0" marks a character with no entry, while the empty string marks an entry that has no
    // deadnode attribute.
    EXPECT_EQ(node->nodeDeadList, (NodeDeadList{"n0101", "0", "0", ""}));
}

TEST_F(FullNode, Trophy) {
    ASSERT_TRUE(node->kezAchievament.has_value());
    EXPECT_EQ(*node->kezAchievament, KezAchievement("t_3", false, "Sprites/ach_locked_3", "Sprites/ach_3",
                                                    "Into the dark", "Reach the cellar"));
}

// The same node without the fields that depend on the language.
NodeData WithoutLanguage(const NodeData& _n) {
    // Blanks the text and voice of the story and choices and the title and description of the
    // trophy, and copies the rest. A field copied here is one that both languages must read alike,
    // so a new language-dependent field has to be blanked too.
    std::vector<NodeChoice> choices;
    for (const auto& c : _n.nodeChoices)
        choices.emplace_back(c.choiceName, c.choiceVisible, c.nextNode, c.iconPath, "", "", c.choiceAnim,
                             c.needvisitnode, c.excludednode);
    std::optional<KezAchievement> ach;
    if (_n.kezAchievament) {
        const auto& a = *_n.kezAchievament;
        ach.emplace(a.achName, a.isAchSteam, a.achIconLockedPath, a.achIconUnlockedPath, "", "");
    }
    return NodeData(_n.nodeName, _n.nodeDead, _n.nodeCircular, _n.nodeDeadList, _n.nodeBackground,
                    NodeStory("", ""), std::move(choices), _n.nodeSoundscape, std::move(ach));
}

TEST(NodeReaderXml, OtherLanguageChangesOnlyTheLanguageFields) {
    std::string text = FixtureText("full");
    auto eng = ReadOk(text, "eng");
    auto ita = ReadOk(text, "ita");
    ASSERT_TRUE(eng && ita);
    EXPECT_EQ(WithoutLanguage(*eng), WithoutLanguage(*ita));

    EXPECT_EQ(ita->nodeStory, NodeStory("voices/ita/n0042", "La cantina è buia."));
    std::vector<std::pair<std::string, std::string>> itaChoices;
    for (const auto& c : ita->nodeChoices) itaChoices.emplace_back(c.iconText, c.voicePath);
    // The third choice has its own Italian child, so it reads "Torna indietro", while in English
    // it repeats the text of the second choice.
    EXPECT_EQ(itaChoices,
              (std::vector<std::pair<std::string, std::string>>{{"Accendi una torcia", "voices/ita/n0042_c0"},
                                                                {"Usa la chiave", "voices/ita/n0042_c1"},
                                                                {"Torna indietro", "voices/ita/n0042_c2"}}));
    EXPECT_EQ(ita->kezAchievament->achTitle, "Nel buio");
    EXPECT_EQ(ita->kezAchievament->achDesc, "Raggiungi la cantina");
}

// A language with no children is no error. The first choice has no earlier text to take over, so
// the empty values run through all the choices.
TEST(NodeReaderXml, UnknownLanguageReadsEmptyLanguageFields) {
    auto n = ReadOk(FixtureText("full"), "deu");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->nodeStory, NodeStory("", ""));
    // The joined string is empty only if both parts are.
    for (const auto& c : n->nodeChoices) EXPECT_EQ(c.iconText + c.voicePath, "");
    EXPECT_EQ(n->kezAchievament->achTitle + n->kezAchievament->achDesc, "");
}

TEST(NodeReaderXml, MinimalNodeHasTheDefaults) {
    auto n = ReadOk(FixtureText("minimal"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->nodeName, "n0001");
    EXPECT_FALSE(n->nodeDead);
    EXPECT_FALSE(n->nodeCircular);
    EXPECT_EQ(n->nodeBackground, NodeBackground("", false, {}));
    EXPECT_EQ(n->nodeStory, NodeStory("", ""));
    EXPECT_TRUE(n->nodeChoices.empty());
    // The groups are absent, not an empty list, when the node has no usable soundscape.
    EXPECT_EQ(n->nodeSoundscape, NodeSoundscape("", std::nullopt, false));
    EXPECT_EQ(n->nodeDeadList, (NodeDeadList{"0", "0", "0", "0"}));
    EXPECT_FALSE(n->kezAchievament.has_value());
}

TEST(NodeReaderXml, EmptyChoicesSectionGivesNoChoices) {
    auto n = ReadOk(NodeWith("<choices></choices>"));
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->nodeChoices.empty());
}

// One path attribute anywhere is enough: in the fifth case the first group has none and the second
// supplies it. The flag and the presence of the groups must agree in each case, and the character
// name is read whether or not there is a soundscape.
TEST(NodeReaderXml, SoundscapeNeedsAnItemWithAPathAttribute) {
    struct Case {
        const char* soundscape;
        bool gotSomething;
    };
    const Case cases[] = {
        {"", false},
        {"<soundscape/>", false},
        {"<soundscape><g id='1' loop='true'/><g id='2'/></soundscape>", false},
        {"<soundscape><g id='1'><i type='1'/><i groupid='1'/></g></soundscape>", false},
        {"<soundscape><g id='1'><i type='1'/></g><g id='2'><i path='sfx/wind'/></g></soundscape>", true},
        {"<soundscape><g><i path=''/></g></soundscape>", true},  // present, even if empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundscape);
        auto n = ReadOk(NodeWith(c.soundscape, "name='x' character='OSTREL'"));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->nodeSoundscape.gotSomething, c.gotSomething);
        EXPECT_EQ(n->nodeSoundscape.nodeSoundscapeGroups.has_value(), c.gotSomething);
        EXPECT_EQ(n->nodeSoundscape.nodeCharName, "OSTREL");
    }
}

// The slots stand in the order OSTREL, SORYAL, FERRIK, HEMVAR, whatever the order in the file.
// Names match exactly, with case and spaces counted, and unknown names are ignored. For a repeated
// name the last entry wins: SORYAL first gets "a" and ends with "c".
TEST(NodeReaderXml, DeadListEntries) {
    struct Case {
        const char* dead;
        NodeDeadList expected;
    };
    const Case cases[] = {
        {"<dead/>", {"0", "0", "0", "0"}},
        {"<dead><c name='FERRIK' deadnode='n0300'/></dead>", {"0", "0", "n0300", "0"}},
        {"<dead><c name='Ferrik' deadnode='n0300'/><c name=' FERRIK' deadnode='n1'/></dead>",
         {"0", "0", "0", "0"}},
        {"<dead><c name='SORYAL' deadnode='a'/><c name='HEMVAR' deadnode='b'/><c name='SORYAL' "
         "deadnode='c'/></dead>",
         {"0", "c", "0", "b"}},
        {"<dead><c name='OSTREL'/><c name='NOBODY' deadnode='z'/></dead>", {"", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dead);
        auto n = ReadOk(NodeWith(c.dead));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->nodeDeadList, c.expected);
    }
}

TEST(NodeReaderXml, TrophyAttributesAndLanguageChildren) {
    auto n =
        ReadOk(NodeWith("<Achievement isSteam=' true '><l name='eng' title='T'/><l name='ita' desc='D'/>"
                        "</Achievement><Achievement name='second'/>"));
    ASSERT_TRUE(n && n->kezAchievament);
    // The first Achievement section counts and the second is ignored. The description stays empty
    // because only the Italian child has one, and the missing name and icons read as empty text.
    EXPECT_EQ(*n->kezAchievament, KezAchievement("", true, "", "", "T", ""));
    // Element names are case-sensitive: "achievement" is not the trophy section.
    auto none = ReadOk(NodeWith("<achievement name='t_1'/>"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->kezAchievament.has_value());
}

// Accepts a decimal number from -32768 to 32767, with an optional sign, leading zeros and
// whitespace around it. A value outside the range is an error and does not wrap: 65535 is refused,
// not read as -1.
TEST(NodeReaderXml, SixteenBitNumbers) {
    struct Case {
        const char* value;
        std::optional<int> expected;  // nothing: the node cannot be read
    };
    const Case cases[] = {
        {"0", 0},
        {" 32767 ", 32767},
        {"-32768", -32768},
        {"+7", 7},
        {"007", 7},
        {"\t12\n", 12},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"65535", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        // The item with a path is needed: without one the soundscape has no groups, and there
        // would be no group to read volMax from.
        std::string text = NodeWith(std::string("<soundscape><g volumeMax='") + c.value +
                                    "'><i path='p'/></g></soundscape>");
        NodeReadResult r = NodeReaderXml::ReadNodeData(text, "eng");
        if (c.expected) {
            ASSERT_EQ(r.status, NodeReadStatus::Ok) << r.error;
            EXPECT_EQ(r.node->nodeSoundscape.nodeSoundscapeGroups->at(0).volMax, *c.expected);
        } else {
            EXPECT_EQ(r.status, NodeReadStatus::NotConforming);
            EXPECT_EQ(r.node, nullptr);
            // The error must name the attribute, so that whoever writes the node can find it.
            EXPECT_NE(r.error.find("volumeMax"), std::string::npos) << r.error;
        }
    }
}

// Only true, false, 1 and 0 are accepted, in lower case, with whitespace around them allowed. An
// empty value is an error, whereas a missing attribute reads as false, as the minimal node shows.
TEST(NodeReaderXml, Booleans) {
    struct Case {
        const char* value;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"true", true},         {" 1 ", true},         {"false", false},   {"0", false},
        {"True", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        // The attribute given here replaces the default name, so these nodes have none, and they
        // still read without error.
        NodeReadResult r =
            NodeReaderXml::ReadNodeData(NodeWith("", std::string("nodedead='") + c.value + "'"), "eng");
        if (c.expected) {
            ASSERT_EQ(r.status, NodeReadStatus::Ok) << r.error;
            EXPECT_EQ(r.node->nodeDead, *c.expected);
        } else {
            EXPECT_EQ(r.status, NodeReadStatus::NotConforming);
            EXPECT_NE(r.error.find("nodedead"), std::string::npos) << r.error;
        }
    }
}

// Choices must be numbered from 0 in file order. In the fifth case the choice at position 1
// carries the number 2. In the sixth neither choice has a name, so the second reads as 0 where 1
// is due. Comments, processing instructions, text and CDATA are refused in the places shown, and
// not skipped.
TEST(NodeReaderXml, WellFormedFilesThatAreNotNodes) {
    struct Case {
        const char* text;
        const char* hint;  // part of the reported reason
    };
    const Case cases[] = {
        {"<n><story/></n>", "no <node>"},
        {"<n><node name='x'/></n>", "no <story>"},
        {"<n><node/><story/><choices><c name='0'/></choices></n>", "animation"},
        {"<n><node><l name='layer' path='p'/></node><story/></n>", "id"},
        {"<n><node/><story/><choices><c name='0' animation='0'/><c name='2' animation='0'/></choices></n>",
         "position 1 has the number 2"},
        {"<n><node/><story/><choices><c animation='0'/><c animation='0'/></choices></n>",
         "position 1 has the number 0"},
        {"<n><node/><story/><choices><!-- later --><c name='0' animation='0'/></choices></n>", "a comment"},
        {"<n><node/><story/><choices><c name='0' animation='0'><?pi x?></c></choices></n>",
         "processing instruction"},
        {"<n><node/><story>Once upon a time</story></n>", "text"},
        {"<n><node/><story/><dead><![CDATA[x]]></dead></n>", "CDATA"},
        {"<n><node><l name='layer' id='1' offsetX='left'/></node><story/></n>", "offsetX"},
        {"<n><node/><story/><Achievement isSteam='no'/></n>", "isSteam"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Log::ClearHistory();
        NodeReadResult r = NodeReaderXml::ReadNodeData(c.text, "eng");
        EXPECT_EQ(r.status, NodeReadStatus::NotConforming);
        EXPECT_EQ(r.node, nullptr);
        EXPECT_NE(r.error.find(c.hint), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("line 1"), std::string::npos) << r.error;
        EXPECT_TRUE(Log::HistoryContains(r.error));
    }
}

TEST(NodeReaderXml, ErrorsNameTheLine) {
    NodeReadResult r = NodeReaderXml::ReadNodeData(
        "<n>\n  <node/>\n  <story/>\n  <choices>\n    <c name='0'/>\n  </choices>\n</n>", "eng");
    EXPECT_EQ(r.status, NodeReadStatus::NotConforming);
    EXPECT_NE(r.error.find("line 5, column 5 <c>"), std::string::npos) << r.error;
}

// Covers empty and blank text, an unclosed root, a wrong end tag, an unquoted value, a second root
// and a repeated attribute. Empty text counts as not well-formed, not as a missing file.
TEST(NodeReaderXml, TextsThatAreNotWellFormed) {
    const char* cases[] = {
        "",
        "   ",
        "<n><node/><story/>",
        "<n><node/><story/></m>",
        "<n><node name=x/><story/></n>",
        "<n><node/><story/></n><n/>",
        "<n><node name='a' name='b'/><story/></n>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Log::ClearHistory();
        NodeReaderXml reader = NodeReaderXml::FromText(text, "Nodes/bad");
        // The failure is known as soon as the text is loaded; asking for the node afterwards
        // returns the same status with the message.
        EXPECT_EQ(reader.LoadStatus(), NodeReadStatus::NotWellFormed);
        NodeReadResult r = reader.GetNodeData("eng");
        EXPECT_EQ(r.status, NodeReadStatus::NotWellFormed);
        EXPECT_EQ(r.node, nullptr);
        // A result of 0 from rfind means the message begins with this prefix, so the name passed
        // to FromText leads it.
        EXPECT_EQ(r.error.rfind("Nodes/bad: line ", 0), 0u) << r.error;
        EXPECT_TRUE(Log::HistoryContains(r.error));
    }
}

// The reader keeps its document, so reading does not use it up. Each call returns a separate
// object with equal contents.
TEST(NodeReaderXml, EveryReadBuildsANewNode) {
    NodeReaderXml reader = NodeReaderXml::FromText(FixtureText("full"));
    NodeReadResult a = reader.GetNodeData("eng");
    NodeReadResult b = reader.GetNodeData("eng");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a.node.get(), b.node.get());
    EXPECT_EQ(*a.node, *b.node);
}

// Names and texts keep their outer and repeated spaces, unlike numbers and booleans, whose outer
// whitespace is dropped. The line break is written as &#10; because XML turns a literal one inside
// an attribute into a space.
TEST(NodeReaderXml, AttributeTextsAreKeptAsWritten) {
    auto n = ReadOk(
        "<n><node name=' n 1 '/><story><s name='eng' text='  two  spaces &lt;b&gt;&#10;next "
        "line'/></story></n>");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->nodeName, " n 1 ");
    EXPECT_EQ(n->nodeStory.storyText, "  two  spaces <b>\nnext line");
}

}  // namespace
}  // namespace fb
