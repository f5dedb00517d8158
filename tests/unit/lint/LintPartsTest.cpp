// The pieces of the linter whose edge cases the fixtures do not pin down one by one.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "LintReport.h"
#include "LintValues.h"
#include "StoryGraph.h"
#include "TextLines.h"
#include "VisitCondition.h"
#include "VisitOrder.h"

namespace fb {
namespace {

using Alternatives = std::vector<std::vector<std::string>>;

TEST(LintVisitCondition, ReadsEveryFormAsTheChoiceEvaluationDoes) {
    struct Case {
        std::string text;
        VisitCondition::Form form;
        Alternatives alternatives;
        bool emptyName;
    };
    const std::vector<Case> cases = {
        {"", VisitCondition::Form::Always, {}, false},
        {"A", VisitCondition::Form::And, {{"A"}}, false},
        {"A.B.C", VisitCondition::Form::And, {{"A", "B", "C"}}, false},
        {"A;B;C;D", VisitCondition::Form::Or, {{"A"}, {"B"}, {"C"}, {"D"}}, false},
        {"A.B;C.D", VisitCondition::Form::Pairs, {{"A", "B"}, {"C", "D"}}, false},
        {"A.B;C.D;E.F", VisitCondition::Form::Pairs, {{"A", "B"}, {"C", "D"}, {"E", "F"}}, false},
        {"A.B;C.D;E.F;G.H", VisitCondition::Form::Broken, {}, false},
        {"A;B.C", VisitCondition::Form::Broken, {}, false},
        {"A.B.C;D.E", VisitCondition::Form::Broken, {}, false},
        {"A ; B", VisitCondition::Form::Or, {{"A "}, {" B"}}, false},  // spaces are part of the names
        {"A..B", VisitCondition::Form::And, {{"A", "", "B"}}, true},
        {"A;", VisitCondition::Form::Or, {{"A"}, {""}}, true},
    };
    for (auto& c : cases) {
        auto parsed = VisitCondition::Parse(c.text);
        EXPECT_EQ(parsed.form, c.form) << c.text;
        EXPECT_EQ(parsed.alternatives, c.alternatives) << c.text;
        EXPECT_EQ(parsed.hasEmptyName, c.emptyName) << c.text;
        if (c.form == VisitCondition::Form::Broken) {
            EXPECT_FALSE(parsed.problem.empty()) << c.text;
        }
    }
}

TEST(LintTextLines, PointsAtTheLineOfAnAttributeInAStartTagOverSeveralLines) {
    const std::string text =
        "<root>\n"
        "  <choice name=\"0\"\n"
        "          text=\"nextnode=no\"\n"
        "          nextnode=\"n0002\"\n"
        "          next=\"x\">\n"
        "    <lang nextnode=\"inner\"/>\n"
        "  </choice>\n"
        "</root>\n";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    TextLines lines(text);
    auto choice = doc.child("root").child("choice");
    EXPECT_EQ(lines.LineOfElement(choice), 2);
    EXPECT_EQ(lines.LineOfAttribute(choice, "name"), 2);
    // Not fooled by the name inside a quoted value, nor by a longer name that starts the same way.
    EXPECT_EQ(lines.LineOfAttribute(choice, "nextnode"), 4);
    EXPECT_EQ(lines.LineOfAttribute(choice, "next"), 5);
    // An absent attribute gives the element's line, not one of a child.
    EXPECT_EQ(lines.LineOfAttribute(choice, "needvisitnode"), 2);
    EXPECT_EQ(lines.LineOfElement(choice.child("lang")), 6);
}

TEST(LintTextLines, FindsJsonKeysAndNotTheSameTextAsAValue) {
    const std::string text = "{\n  \"a\": \"nodeTrapName\",\n  \"nodeTrapName\" : \"n1\"\n}\n";
    TextLines lines(text);
    EXPECT_EQ(lines.LineOfJsonKey("nodeTrapName"), 3);
    EXPECT_EQ(lines.LineOfJsonKey("absent"), 1);
    EXPECT_EQ(lines.LineOf(0), 1);
    EXPECT_EQ(lines.LineOf(static_cast<std::ptrdiff_t>(text.size()) + 10), 5);
}

TEST(LintReport, SortsByFileThenLineAndDropsRepeats) {
    LintReport report;
    report.Warning("Nodes/n2.xml", 4, "b");
    report.Error("Nodes/n1.xml", 10, "c");
    report.Error("Nodes/n1.xml", 2, "a");
    report.Warning("Nodes/n2.xml", 4, "b");
    report.Error("LangXML.xml", 1, "d");
    report.Warning("Nodes/n2.xml", 4, "e");
    std::vector<std::string> lines;
    for (auto& f : report.Sorted()) lines.push_back(LintReport::Format(f));
    EXPECT_EQ(lines, (std::vector<std::string>{"LangXML.xml:1: error: d", "Nodes/n1.xml:2: error: a",
                                               "Nodes/n1.xml:10: error: c", "Nodes/n2.xml:4: warning: b",
                                               "Nodes/n2.xml:4: warning: e"}));
    EXPECT_EQ(report.ErrorCount(), 3);
    EXPECT_EQ(report.WarningCount(), 2);
}

TEST(LintStoryGraph, ReachesThroughEveryKindOfEdgeButNotIntoMissingNodes) {
    StoryGraph graph;
    for (auto n : {"a", "b", "c", "d"}) graph.AddNode(n, n, "");
    graph.AddEdge({"a", "b", StoryGraph::EdgeKind::Choice, "c0"});
    graph.AddEdge({"b", "c", StoryGraph::EdgeKind::DeadList, "FERRIK"});
    graph.AddEdge({"c", "missing", StoryGraph::EdgeKind::Choice, "c0"});
    graph.AddEdge({"missing", "d", StoryGraph::EdgeKind::Choice, "c0"});
    EXPECT_EQ(graph.ReachableFrom({"a"}), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(graph.Reaches("a", "c"));
    EXPECT_TRUE(graph.Reaches("d", "d"));
    EXPECT_FALSE(graph.Reaches("c", "a"));
    EXPECT_FALSE(graph.Reaches("a", "d"));
    graph.AddEdge({"c", "a", StoryGraph::EdgeKind::Trap, "trap"});
    EXPECT_TRUE(graph.Reaches("c", "a"));  // later edges are seen after earlier questions
}

// s: start, a: recorded by a choice, m: a movie, b: entered after the movie, t: entered by a hand-over.
StoryGraph SmallStory() {
    StoryGraph story;
    for (auto n : {"s", "a", "m", "b", "t", "u"}) story.AddNode(n, n, "");
    story.AddEdge({"s", "a", StoryGraph::EdgeKind::Choice, "c0"});
    story.AddEdge({"a", "m", StoryGraph::EdgeKind::Choice, "c0"});
    story.AddEdge({"m", "b", StoryGraph::EdgeKind::Choice, "after the movie"});
    story.AddEdge({"s", "t", StoryGraph::EdgeKind::HandOver, "c1"});
    story.AddEdge({"t", "u", StoryGraph::EdgeKind::Choice, "c0"});
    return story;
}

TEST(LintVisitOrder, GoingBackReturnsToTheNodeRecordedBeforeNotToTheNodeBefore) {
    std::map<std::string, VisitOrder::NodeKind> kinds = {
        {"s", {}},           {"a", {}}, {"m", {true, false}}, {"b", {false, true}}, {"t", {false, true}},
        {"u", {false, true}}};
    VisitOrder visits(SmallStory(), kinds, {"s"});
    // At b the last recorded node is the movie and the one before it a. After a hand-over the one before
    // is "Selection", no node, at t and at u alike (t itself is never recorded).
    EXPECT_EQ(visits.GoBackMoves(), (std::set<std::pair<std::string, std::string>>{{"b", "a"}}));
    EXPECT_TRUE(visits.CanBeRecorded("a"));
    EXPECT_TRUE(visits.CanBeRecorded("m"));
    EXPECT_TRUE(visits.CanBeRecorded("u"));
    EXPECT_FALSE(visits.CanBeRecorded("s"));  // a start
    EXPECT_FALSE(visits.CanBeRecorded("b"));  // entered after a movie
    EXPECT_FALSE(visits.CanBeRecorded("t"));  // entered by a hand-over
    EXPECT_TRUE(visits.CanAllBeRecordedBefore({"m", "a"}, "b"));
    EXPECT_FALSE(visits.CanAllBeRecordedBefore({"a", "u"}, "u"));
    EXPECT_TRUE(visits.CanAllBeRecordedBefore({"m"}, "a"));  // dying at b leads back to a
}

}  // namespace
}  // namespace fb
