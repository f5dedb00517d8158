/*
 * Checks how trap records are read from JSON texts, how a node's solution is looked up and what
 * gets logged on the way. The fixture tests let the manager read a test folder through
 * ResourceStore, so the root must be mounted before the manager is built. The later tests hand
 * texts straight to the constructor or read the built-in store. The log history is shared, so it
 * is cleared before the step whose messages a test looks for.
 */
#include "choices/NodeTrapsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/object/World.h"

namespace fb {
namespace {

// Has to match the manager's message exactly: one test expects it for unknown nodes, and LookUps
// expects it to be absent.
constexpr const char* kNotATrap = "Richiesta di soluzione per nodo in cui non è prevista. ERRORE";

// The fixture folder stands in for the built-in resource store's "TrapNodeSolutions".
class TrapFiles : public ::testing::Test {
protected:
    // The world member is already constructed when this runs, so the root mounted here belongs to
    // it. Clearing first keeps the default roots' records out of the table.
    void SetUp() override {
        ResourceStore::ClearRoots();
        ResourceStore::AddRoot(std::string(FATEBOOK_TEST_DATA) + "/traps");
        Log::ClearHistory();
    }
    World world;  // holds the roots mounted here, and drops them at the end of the test
};

TEST_F(TrapFiles, TableHoldsTheGoodFilesInNameOrder) {
    NodeTrapsManager traps;
    // The table keeps one entry per good file, so a node described by two files, n0300, is listed
    // twice.
    EXPECT_EQ(traps.trapNames,
              (std::vector<std::string>{"n0100", "n0200", "n0300", "n0300", "n0400", "n0500"}));
    ASSERT_EQ(traps.trapSolutions.size(), 6u);
    EXPECT_EQ(traps.trapSolutions[0], TrapSolution("n0100", 0, "n0050", 2));
    EXPECT_EQ(traps.trapSolutions[5], TrapSolution("n0500", 0, "n0501", 0));  // absent keys: 0
    // The two broken files were logged by name and left out.
    EXPECT_TRUE(Log::HistoryContains("TrapNodeSolutions/c_broken skipped"));
    EXPECT_TRUE(
        Log::HistoryContains("TrapNodeSolutions/d_wrongtype skipped: solutionKind is not a whole number"));
    EXPECT_FALSE(traps.isNodeTrap("n0666"));
    EXPECT_FALSE(traps.isNodeTrap("n0667"));
}

// Kind 0 answers with the record's own solution name and kind 1 with the fixed n0280. n0400 is a
// trap with an empty answer, so an empty string alone does not mean that the node is no trap.
TEST_F(TrapFiles, LookUps) {
    NodeTrapsManager traps;
    struct Case {
        const char* node;
        bool isTrap;
        const char* solution;
    };
    const Case cases[] = {
        {"n0100", true, "n0050"}, {"n0200", true, "n0280"},  // kind 1, whatever its own solution name says
        {"n0300", true, "n0302"},                            // listed later, decides
        {"n0400", true, ""},                                 // no usable kind
        {"n0500", true, "n0501"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Log::ClearHistory();
        EXPECT_EQ(traps.isNodeTrap(c.node), c.isTrap);
        EXPECT_EQ(traps.GetTrapSolution(c.node), c.solution);
        EXPECT_FALSE(Log::HistoryContains(kNotATrap));
    }
}

TEST_F(TrapFiles, NodeThatIsNotATrap) {
    NodeTrapsManager traps;
    // Near misses of n0100, plus the empty name: the match is exact in case and spacing.
    for (const char* node : {"n0101", "N0100", "n0100 ", ""}) {
        SCOPED_TRACE(node);
        Log::ClearHistory();
        EXPECT_FALSE(traps.isNodeTrap(node));
        EXPECT_EQ(traps.GetTrapSolution(node), "");
        EXPECT_TRUE(Log::HistoryContains(kNotATrap));
    }
}

TEST_F(TrapFiles, MissingFolderGivesAnEmptyTable) {
    // Replaces the root that SetUp mounted. The manager must be built after this, as it reads the
    // store in its constructor.
    ResourceStore::ClearRoots();
    ResourceStore::AddRoot(std::string(FATEBOOK_TEST_DATA) + "/no-such-store");
    NodeTrapsManager traps;
    EXPECT_TRUE(traps.trapSolutions.empty());
    EXPECT_FALSE(traps.isNodeTrap("n0100"));
}

TEST(NodeTrapsManager, OnlyKindsZeroAndOneChangeTheResult) {
    NodeTrapsManager traps({{"1", R"({"nodeTrapName":"t","solutionKind":0,"nodeSolutionName":"a"})"},
                            {"2", R"({"nodeTrapName":"t","solutionKind":2,"nodeSolutionName":"b"})"},
                            {"3", R"({"nodeTrapName":"u","solutionKind":1})"},
                            {"4", R"({"nodeTrapName":"u","solutionKind":-1,"nodeSolutionName":"c"})"}});
    // Record 1 sets "a"; record 2 has kind 2 and leaves it, so "b" is not taken.
    EXPECT_EQ(traps.GetTrapSolution("t"), "a");
    // Kind 1 needs no solution name, and the later record of kind -1 does not replace its answer.
    EXPECT_EQ(traps.GetTrapSolution("u"), "n0280");
}

TEST(NodeTrapsManager, BrokenTextsAreSkippedOneByOne) {
    // Besides malformed JSON, these cover wrong types and numbers out of range: 4294967296 is 2 to
    // the 32nd, which would turn into a valid kind 0 if cut to 32 bits.
    const char* broken[] = {
        "",
        "not json",
        "[]",
        "\"n0100\"",
        "{\"nodeTrapName\":7}",
        "{\"nodeTrapName\":\"x\",\"solutionKind\":1.5}",
        "{\"nodeTrapName\":\"x\",\"solutionKind\":true}",
        "{\"nodeTrapName\":\"x\",\"solutionKind\":4294967296}",
        "{\"nodeTrapName\":\"x\",\"nodeSolutionStepsFromDead\":-9999999999}",
        "{\"nodeTrapName\":\"x\"} trailing",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Log::ClearHistory();
        // The broken text sits between two good ones, to show that reading goes on after it.
        NodeTrapsManager traps(
            {{"good1", R"({"nodeTrapName":"a","solutionKind":0,"nodeSolutionName":"b"})"},
             {"bad", text},
             {"good2", R"({"nodeTrapName":"c","solutionKind":null,"nodeSolutionName":"d"})"}});
        EXPECT_EQ(traps.trapNames, (std::vector<std::string>{"a", "c"}));
        // This record's kind is null, which counts as 0 and so takes the solution name.
        EXPECT_EQ(traps.GetTrapSolution("c"), "d");
        EXPECT_TRUE(Log::HistoryContains("TrapNodeSolutions/bad skipped"));
    }
}

TEST(BuiltInTraps, EveryTrapFileIsARecord) {
    Log::ClearHistory();
    NodeTrapsManager traps;
    EXPECT_EQ(traps.trapSolutions.size(), ResourceStore::LoadAllTexts("TrapNodeSolutions").size());
    EXPECT_FALSE(Log::HistoryContains(" skipped"));
    // Unlike the fixture's n0400, a built-in trap must have a solution.
    for (const std::string& name : traps.trapNames) EXPECT_NE(traps.GetTrapSolution(name), "") << name;
}

}  // namespace
}  // namespace fb
