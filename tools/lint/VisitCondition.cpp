/*
 * Sorts the text by which separators it holds, then splits it into alternatives, on ';' before '.'
 * when both occur. A mix of another shape ends as Broken, with a problem text and no alternatives.
 * Names() later flattens whatever Parse stored.
 */
#include "VisitCondition.h"

#include <algorithm>

#include "LintValues.h"

namespace fb {

VisitCondition VisitCondition::Parse(const std::string& _text) {
    VisitCondition c;
    if (_text.empty())
        return c;
    bool hasAnd = _text.find('.') != std::string::npos;
    bool hasOr = _text.find(';') != std::string::npos;
    if (hasAnd && hasOr) {
        auto pairs = LintValues::Split(_text, ';');
        if (pairs.size() > 3) {
            c.form = Form::Broken;
            c.problem = "mixes '.' and ';' with three or more ';', which is never true";
            return c;
        }
        for (auto& pair : pairs) {
            auto names = LintValues::Split(pair, '.');
            if (names.size() != 2) {
                c.form = Form::Broken;
                // Pairs before the bad one are already stored: "A.B;C" has kept A.B when C fails,
                // and Broken must hold no alternatives.
                c.alternatives.clear();
                c.problem = "mixes '.' and ';' but is not made of AND-pairs (A.B;C.D or A.B;C.D;E.F)";
                return c;
            }
            c.alternatives.push_back(names);
        }
        c.form = Form::Pairs;
    } else if (hasOr) {
        c.form = Form::Or;
        for (auto& name : LintValues::Split(_text, ';')) c.alternatives.push_back({name});
    } else {
        c.form = Form::And;
        // A lone name with no separator also lands here, as one alternative of one name.
        c.alternatives.push_back(LintValues::Split(_text, '.'));
    }
    for (auto& alternative : c.alternatives) {
        for (auto& name : alternative) c.hasEmptyName |= name.empty();
    }
    return c;
}

std::vector<std::string> VisitCondition::Names() const {
    std::vector<std::string> names;
    for (auto& alternative : alternatives) {
        for (auto& name : alternative) {
            // The linear search keeps first-seen order: "A.B;A.C" gives A, B, C.
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

}  // namespace fb
