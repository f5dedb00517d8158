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
