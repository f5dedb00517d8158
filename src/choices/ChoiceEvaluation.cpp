/*
 * Decides which choice numbers of a node are visible. Evaluate drops the choices already taken on
 * a circular node, tests each remaining condition through the _visited callback, and gathers the
 * exclusions of the choices that pass. Those exclusions are applied once at the end. Nothing is
 * kept between calls, and text that cannot be read becomes an entry in errors.
 */
#include "choices/ChoiceEvaluation.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace fb {
namespace {

// Empty parts are kept: "A;;B" gives "A", "" and "B", and an empty string gives one empty part.
// The result therefore has at least one element.
std::vector<std::string> Split(const std::string& _s, char _sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = _s.find(_sep, start);
        parts.push_back(_s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

bool Contains(const std::vector<int>& _v, int _n) {
    return std::find(_v.begin(), _v.end(), _n) != _v.end();
}

}  // namespace

ChoiceEvaluation::Outcome ChoiceEvaluation::EvaluateCondition(const std::string& _c,
                                                              const Visited& _visited) {
    const bool hasAnd = _c.find('.') != std::string::npos;
    const bool hasOr = _c.find(';') != std::string::npos;
    if (hasAnd && hasOr) {
        // Pairs "A.B" joined by ";": one or two ";" and exactly one "." in each pair. Three or more
        // ";" are never visible; any other shape is not made of pairs and cannot be read.
        auto pairs = Split(_c, ';');
        // Tested before the shape of the pairs, so "A.B;C.D;E.F;G" is Hidden although "G" is no
        // pair, while "A.B;C" is Unreadable.
        if (pairs.size() > 3)
            return Outcome::Hidden;
        for (auto& p : pairs)
            if (std::count(p.begin(), p.end(), '.') != 1)
                return Outcome::Unreadable;
        for (auto& p : pairs) {
            auto names = Split(p, '.');
            // Both indexes exist because the count above proved exactly one "." in each pair.
            // "A.B;C.D" is visible once C and D are visited, even if A is not.
            if (_visited(names[0]) && _visited(names[1]))
                return Outcome::Visible;
        }
        return Outcome::Hidden;
    }
    if (hasOr) {
        for (auto& n : Split(_c, ';'))
            if (_visited(n))
                return Outcome::Visible;
        return Outcome::Hidden;
    }
    // Also handles a single name: without a "." the split gives one part, and that node alone
    // decides.
    for (auto& n : Split(_c, '.'))
        if (!_visited(n))
            return Outcome::Hidden;
    return Outcome::Visible;
}

bool ChoiceEvaluation::ParseExcluded(const std::string& _x, std::optional<int>& _out) {
    _out.reset();
    if (_x.empty() || _x == "-1")
        return true;
    int n = 0;
    auto [end, ec] = std::from_chars(_x.data(), _x.data() + _x.size(), n);
    // The whole text must be consumed. "3x" stops early and "99999999999" overflows an int, so
    // both return false with _out left empty.
    if (ec != std::errc() || end != _x.data() + _x.size())
        return false;
    _out = n;
    return true;
}

ChoiceEvaluation::Result ChoiceEvaluation::Evaluate(const std::vector<NodeChoice>& _choices,
                                                    bool _nodeCircular, const std::vector<int>& _taken,
                                                    const Visited& _visited) {
    Result r;
    std::vector<int> candidates;
    for (auto& c : _choices) candidates.push_back(c.choiceName);
    // Only circular nodes drop taken choices; elsewhere _taken has no effect.
    if (_nodeCircular)
        std::erase_if(candidates, [&](int n) { return Contains(_taken, n); });
    for (int n : candidates) {
        // choiceName doubles as the index into _choices, so a number outside the list is skipped
        // without an error. With 3 choices, only 0 to 2 pass.
        if (n < 0 || n >= static_cast<int>(_choices.size()))
            continue;
        const NodeChoice& c = _choices[static_cast<size_t>(n)];
        // An unconditional choice is shown at once and its excludednode is never read.
        if (c.needvisitnode.empty()) {
            r.visibleChoices.push_back(n);
            continue;
        }
        Outcome o = EvaluateCondition(c.needvisitnode, _visited);
        if (o == Outcome::Unreadable) {
            r.errors.push_back("choice " + std::to_string(n) + " \"" + c.iconText + "\": the condition \"" +
                               c.needvisitnode + "\" cannot be evaluated; the choice is hidden");
            continue;
        }
        if (o != Outcome::Visible)
            continue;
        std::optional<int> x;
        if (!ParseExcluded(c.excludednode, x)) {
            r.errors.push_back("choice " + std::to_string(n) + " \"" + c.iconText +
                               "\": the excluded value \"" + c.excludednode +
                               "\" is not a choice number; the choice is hidden");
            continue;
        }
        r.visibleChoices.push_back(n);
        if (x)
            r.excludedChoices.push_back(*x);
    }
    // Done after the loop so that order does not matter: if choice 2 is visible and excludes 0,
    // then 0 disappears although it was accepted earlier. An excluded choice still keeps its own
    // exclusions in force.
    std::erase_if(r.visibleChoices, [&](int n) { return Contains(r.excludedChoices, n); });
    return r;
}

}  // namespace fb
