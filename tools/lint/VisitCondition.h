#pragma once
// A choice's "needvisitnode" condition read as the choice evaluation reads it: "." is AND, ";" is OR,
// and a mix of both is only understood as two or three AND-pairs ("A.B;C.D", "A.B;C.D;E.F").
// The condition is kept as alternatives, each a set of nodes that must all have been visited.
#include <string>
#include <vector>

namespace fb {

class VisitCondition {
public:
    enum class Form { Always, And, Or, Pairs, Broken };

    static VisitCondition Parse(const std::string& _text);

    Form form = Form::Always;
    std::vector<std::vector<std::string>> alternatives;  // empty for Always and Broken
    std::string problem;                                 // why a Broken condition can never hold
    bool hasEmptyName = false;                           // a doubled or trailing separator

    std::vector<std::string> Names() const;  // every name, in order, repeats removed
};

}  // namespace fb
