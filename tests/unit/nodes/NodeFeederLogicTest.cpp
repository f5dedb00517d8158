#include "core/NodeFeederLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NodeReaderXml.h"
#include "platform/device/Log.h"
#include "platform/io/Files.h"
#include "platform/object/World.h"
#include "platform/resources/ResourceStore.h"

namespace fb {
namespace {

// The fixture folder stands in for the built-in resource store: its Nodes/ holds the node files.
class NodeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResourceStore::ClearRoots();
        ResourceStore::AddRoot(std::string(FATEBOOK_TEST_DATA) + "/nodes");
        Log::ClearHistory();
    }
    World world;  // holds the roots mounted here, and drops them at the end of the test
};

TEST_F(NodeFiles, FeedOutcomes) {
    using O = NodeFeederLogic::Outcome;
    struct Case {
        const char* name;
        O outcome;
        const char* failureLine;
        bool exist, wellFormed;
    };
    const Case cases[] = {
        {"full", O::StartNode, "", true, true},
        {"nothere", O::Missing, "XML MANCANTE : nothere", false, false},
        {"../nodes/Nodes/full", O::Missing, "XML MANCANTE : ../nodes/Nodes/full", false, false},
        {"broken", O::NotConforming, "XML NON CONFORME", true, false},
        // A node name with its file's extension is no node name: "full.xml" must not find "full".
        {"full.xml", O::Missing, "XML MANCANTE : full.xml", false, false},
        {"latin1", O::NotConforming, "XML NON CONFORME", true, false},
        {"entity", O::NotConforming, "XML NON CONFORME", true, false},
        {"utf16", O::StartNode, "", true, true},
        {"notanode", O::NotConforming, "XML NON CONFORME", true, true},
        {"demo", O::Demo, "DEMO", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeFeederLogic::Result r = NodeFeederLogic::Feed(c.name, CurrentLang::eng);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.failureLine, c.failureLine);
        EXPECT_EQ(r.isXmlExist, c.exist);
        EXPECT_EQ(r.isXmlWellFormed, c.wellFormed);
        EXPECT_EQ(r.node != nullptr, c.outcome == O::StartNode);
        EXPECT_EQ(r.nodeReaderInterface != nullptr, c.outcome != O::Demo);
    }
}

TEST_F(NodeFiles, StartedNodeIsReadForTheCurrentLanguage) {
    NodeFeederLogic::Result r = NodeFeederLogic::Feed("full", CurrentLang::ita);
    ASSERT_EQ(r.outcome, NodeFeederLogic::Outcome::StartNode);
    EXPECT_EQ(r.node->nodeName, "n0042");
    EXPECT_EQ(r.node->nodeStory.storyText, "La cantina è buia.");
    // The kept reader can read the node again, for another language.
    NodeReadResult again = r.nodeReaderInterface->GetNodeData("eng");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.node->nodeStory.storyText, "The cellar is dark & cold.");
}

TEST_F(NodeFiles, BrokenFilesLogWhatIsWrongAndWhere) {
    NodeFeederLogic::Feed("broken", CurrentLang::eng);
    EXPECT_TRUE(Log::HistoryContains("Nodes/broken: line "));
    Log::ClearHistory();
    NodeFeederLogic::Feed("notanode", CurrentLang::eng);
    EXPECT_TRUE(Log::HistoryContains("Nodes/notanode: line 5"));
    EXPECT_TRUE(Log::HistoryContains("animation"));
}

// Text the screen cannot show is refused with the file and line: bytes that are not UTF-8 (a
// file saved as Latin-1) and entities XML does not define, which would stay on screen as written.
// A UTF-16 file with its byte-order mark is read as the text it is.
TEST_F(NodeFiles, TextIsUtf8OrUtf16WithItsMarkAndEntitiesAreXmlsOwn) {
    NodeFeederLogic::Feed("latin1", CurrentLang::eng);
    EXPECT_TRUE(
        Log::HistoryContains("Nodes/latin1: line 5, column 31: the text is not valid UTF-8 (byte 0xE9)"));
    Log::ClearHistory();
    NodeFeederLogic::Feed("entity", CurrentLang::eng);
    EXPECT_TRUE(
        Log::HistoryContains("Nodes/entity: line 5, column 29: &nbsp; is not a reference XML defines"));

    NodeFeederLogic::Result r = NodeFeederLogic::Feed("utf16", CurrentLang::eng);
    ASSERT_EQ(r.outcome, NodeFeederLogic::Outcome::StartNode);
    EXPECT_EQ(r.node->nodeStory.storyText, "Perch\u00e9 \U0001F56F");

    // Character references stay fine, and a "&" in a comment or CDATA is no reference at all.
    const char* fine =
        R"(<n><!-- a & b --><node name="n0001"/><story><lang name="eng" text="A&#160;B&amp;&#x1F56F;"/></story></n>)";
    NodeReadResult read = NodeReaderXml::ReadNodeData(fine, "eng");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.node->nodeStory.storyText, "A\u00a0B&\U0001F56F");
    for (const char* bad : {"A&#0;B", "A & B", "A&#xD800;B", "A&unknown;"}) {
        std::string text = std::string(R"(<n><node name="n0001"/><story><lang name="eng" text=")") + bad +
                           R"("/></story></n>)";
        EXPECT_FALSE(NodeReaderXml::ReadNodeData(text, "eng").ok()) << bad;
    }
}

TEST_F(NodeFiles, ReaderReportsSynchronouslyInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> calls;
        NodeReadStatus status;
    };
    const Case cases[] = {
        {"minimal", {"exist true", "wellFormed true"}, NodeReadStatus::Ok},
        {"broken", {"exist true", "wellFormed false"}, NodeReadStatus::NotWellFormed},
        {"nothere", {"exist false"}, NodeReadStatus::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        NodeReaderXml reader(
            c.name, [&](bool _v) { calls.push_back(std::string("exist ") + (_v ? "true" : "false")); },
            [&](bool _v) { calls.push_back(std::string("wellFormed ") + (_v ? "true" : "false")); });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(reader.XmlFilePath(), std::string("Nodes/") + c.name);
        EXPECT_EQ(reader.GetNodeData("eng").status, c.status);
    }
}

TEST_F(NodeFiles, LoadingAnotherFileReplacesTheFirst) {
    NodeReaderXml reader("full", nullptr, nullptr);
    ASSERT_TRUE(reader.GetNodeData("eng").ok());
    reader.LoadNodeXml("nothere", nullptr, nullptr);
    EXPECT_EQ(reader.GetNodeData("eng").status, NodeReadStatus::Missing);
    reader.LoadNodeXml("minimal", nullptr, nullptr);
    NodeReadResult r = reader.GetNodeData("eng");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.node->nodeName, "n0001");
}

// The story that ships with the game and this reader must agree on the format.
TEST(BuiltInNodes, EveryNodeFileReadsInBothLanguages) {
    std::vector<std::string> files = Files::ListFolder(std::string(FATEBOOK_SOURCE_DIR) + "/resources/Nodes");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string name = file.substr(0, file.rfind('.'));
        for (CurrentLang lang : {CurrentLang::eng, CurrentLang::ita}) {
            NodeFeederLogic::Result r = NodeFeederLogic::Feed(name, lang);
            EXPECT_EQ(r.outcome, NodeFeederLogic::Outcome::StartNode) << name << " " << LangCode(lang);
        }
    }
}

}  // namespace
}  // namespace fb
