/*
 * Checks how a node's choices become the list of visible ones. The tests go from the parts to the
 * whole: a single condition against a set of visited node names, then complete choice lists with
 * exclusions and taken choices, and last the parsing of the exclusion value. Visited nodes are
 * always passed as a predicate over a local set, so no game state is needed. Faulty values are
 * expected to hide their own choice and be reported as errors, without stopping the evaluation of
 * the others.
 */
#include <gtest/gtest.h>

#include <set>

#include "choices/ChoiceEvaluation.h"

namespace fb {
namespace {

// Builds a choice with only the fields that matter here. The default "-1" excludes nothing, and
// the number is repeated in the text because error messages are later searched for "text 1".
NodeChoice Choice(int _n, std::string _need, std::string _excluded = "-1") {
    return NodeChoice(_n, true, "next", "icon", "text " + std::to_string(_n), "", 0, std::move(_need),
                      std::move(_excluded));
}

struct ConditionCase {
    const char* condition;
    std::set<std::string> visited;
    ChoiceEvaluation::Outcome want;
};

TEST(ChoiceEvaluation, EveryConditionForm) {
    using O = ChoiceEvaluation::Outcome;
    // A "." joins names that must all be visited and a ";" separates alternatives. With "A.B;C.D",
    // visiting A and D completes neither pair and hides the choice, while C and D complete the
    // second.
    const ConditionCase cases[] = {
        {"A", {"A"}, O::Visible},
        {"A", {}, O::Hidden},
        {"A.B.C", {"A", "B", "C"}, O::Visible},
        {"A.B.C", {"A", "C"}, O::Hidden},
        {"A;B;C", {"C"}, O::Visible},
        {"A;B;C", {}, O::Hidden},
        {"A.B;C.D", {"A", "D"}, O::Hidden},
        {"A.B;C.D", {"C", "D"}, O::Visible},
        {"A.B;C.D", {"A", "B"}, O::Visible},
        {"A.B;C.D;E.F", {"E", "F"}, O::Visible},
        {"A.B;C.D;E.F", {"A", "C", "E"}, O::Hidden},
        {"A.B;C;D;E", {"A", "B", "C", "D", "E"}, O::Hidden},  // three ";" are never visible
        {"A.B.C;D", {"A", "B", "C", "D"}, O::Unreadable},     // not made of pairs
        {"A;C.D", {"A", "C", "D"}, O::Unreadable},
        {"Old Mill", {"Old Mill"}, O::Visible},  // spaces belong to the name
        {"A..B", {"A", "B", ""}, O::Visible},    // an empty element is the empty name
        {"A..B", {"A", "B"}, O::Hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        auto visited = [&](const std::string& _n) { return c.visited.count(_n) > 0; };
        EXPECT_EQ(ChoiceEvaluation::EvaluateCondition(c.condition, visited), c.want);
    }
}

TEST(ChoiceEvaluation, ExclusionCircularTakenAndUnreadableValues) {
    std::set<std::string> visited{"A"};
    // The set is captured by reference, so the later changes to visited take effect without a new
    // predicate.
    auto v = [&](const std::string& _n) { return visited.count(_n) > 0; };
    // Choice 2 unlocked by A takes the place of choice 1; choice 3 has no condition, so its
    // exclusion of 0 counts for nothing.
    std::vector<NodeChoice> choices{Choice(0, ""), Choice(1, ""), Choice(2, "A", "1"), Choice(3, "", "0")};
    EXPECT_EQ(ChoiceEvaluation::Evaluate(choices, false, {}, v).visibleChoices, (std::vector<int>{0, 2, 3}));
    visited.clear();
    // With A no longer visited, choice 2 is hidden and its exclusion lapses with it, so choice 1
    // comes back.
    EXPECT_EQ(ChoiceEvaluation::Evaluate(choices, false, {}, v).visibleChoices, (std::vector<int>{0, 1, 3}));
    // Taken choices are dropped only on a circular node, whatever their condition.
    EXPECT_EQ(ChoiceEvaluation::Evaluate(choices, true, {1, 3}, v).visibleChoices, (std::vector<int>{0}));
    EXPECT_EQ(ChoiceEvaluation::Evaluate(choices, false, {1, 3}, v).visibleChoices,
              (std::vector<int>{0, 1, 3}));

    visited = {"A"};
    std::vector<NodeChoice> bad{Choice(0, ""), Choice(1, "A", "two"), Choice(2, "A.B.C;D"),
                                Choice(3, "A", " 1")};
    // Choices 1 and 3 have a condition that holds, yet are hidden because their exclusion cannot
    // be read; choice 2 fails on the condition itself. Errors come in the order of the choices,
    // which the indexes below rely on.
    auto r = ChoiceEvaluation::Evaluate(bad, false, {}, v);
    EXPECT_EQ(r.visibleChoices, (std::vector<int>{0}));
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_NE(r.errors[0].find("\"text 1\""), std::string::npos);
    EXPECT_NE(r.errors[0].find("\"two\""), std::string::npos);
    EXPECT_NE(r.errors[1].find("A.B.C;D"), std::string::npos);
}

TEST(ChoiceEvaluation, ExcludedValues) {
    std::optional<int> x;
    EXPECT_TRUE(ChoiceEvaluation::ParseExcluded("", x));
    EXPECT_FALSE(x);
    EXPECT_TRUE(ChoiceEvaluation::ParseExcluded("-1", x));
    EXPECT_FALSE(x);
    EXPECT_TRUE(ChoiceEvaluation::ParseExcluded("12", x));
    EXPECT_EQ(x, 12);
    // The whole text has to be a number that fits an int. A bare std::stoi would not do, since it
    // skips the blank in " 1" and reads "1x" and "1.5" as 1.
    for (const char* badValue : {"x", "1x", "1.5", " 1", "99999999999"})
        EXPECT_FALSE(ChoiceEvaluation::ParseExcluded(badValue, x)) << badValue;
}

}  // namespace
}  // namespace fb
