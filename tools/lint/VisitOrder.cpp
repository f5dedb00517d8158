#include "VisitOrder.h"

#include <algorithm>
#include <deque>

namespace fb {

VisitOrder::VisitOrder(const StoryGraph& _story, std::map<std::string, NodeKind> _kinds,
                       const std::vector<std::string>& _starts)
    : kinds(std::move(_kinds)) {
    for (auto& [name, kind] : kinds) play.AddNode(name, name, "");
    for (auto& e : _story.Edges()) play.AddEdge(e);
    FindGoBackMoves(_story, _starts);
    for (auto& [dying, back] : goBackMoves) play.AddEdge({dying, back, StoryGraph::EdgeKind::GoBack, "back"});
    reached = play.ReachableFrom(_starts);
    for (auto& e : play.Edges()) {
        bool records = e.kind == StoryGraph::EdgeKind::Trap || e.kind == StoryGraph::EdgeKind::GoBack ||
                       (e.kind == StoryGraph::EdgeKind::Choice && IsNode(e.from) && !IsMovie(e.from));
        if (records)
            recordedFrom[e.to].push_back(e.from);
    }
}

bool VisitOrder::IsMovie(const std::string& _name) const {
    auto it = kinds.find(_name);
    return it != kinds.end() && it->second.movie;
}

// The player data keeps the last and the previous recorded node; going back after a death returns to
// the previous one. Which nodes that can be at each node is found by following every move of the
// graph with the recording rules (a choice of a node that is not a movie, a trap's solution and going
// back record their target; a movie node records itself; starts, take-overs and the node after a movie
// record nothing; a hand-over records "Selection"), until nothing new turns up. Last and previous are
// followed as two sets, not as pairs: more moves back than the game can make, never fewer.
void VisitOrder::FindGoBackMoves(const StoryGraph& _story, const std::vector<std::string>& _starts) {
    using Names = std::set<std::string>;
    std::map<std::string, Names> lastAt, previousAt;
    std::map<std::string, std::vector<const StoryGraph::Edge*>> outgoing;
    for (auto& e : _story.Edges()) outgoing[e.from].push_back(&e);
    auto record = [](const Names& _last, const Names& _previous, const std::string& _name, Names& _outLast,
                     Names& _outPrevious) {
        _outLast = {_name};
        _outPrevious.clear();
        for (auto& last : _last) {
            if (last.empty()) {
                _outPrevious.insert(_name);  // the first node of a slot is its own previous node
            } else if (last == _name) {
                _outPrevious.insert(_previous.begin(), _previous.end());
            } else {
                _outPrevious.insert(last);
            }
        }
    };
    std::deque<std::string> work;
    auto arrive = [&](const std::string& _at, Names _last, Names _previous) {
        if (!IsNode(_at))
            return;
        if (IsMovie(_at)) {
            Names l, p;
            record(_last, _previous, _at, l, p);
            _last = std::move(l);
            _previous = std::move(p);
        }
        auto& last = lastAt[_at];
        auto& previous = previousAt[_at];
        size_t before = last.size() + previous.size();
        last.insert(_last.begin(), _last.end());
        previous.insert(_previous.begin(), _previous.end());
        if (last.size() + previous.size() != before)
            work.push_back(_at);
    };
    for (auto& start : _starts) arrive(start, {""}, {""});

    while (!work.empty()) {
        const std::string at = work.front();
        work.pop_front();
        const Names last = lastAt[at];
        const Names previous = previousAt[at];
        auto recordAndArrive = [&](const std::string& _to) {
            Names l, p;
            record(last, previous, _to, l, p);
            arrive(_to, std::move(l), std::move(p));
        };
        for (auto* e : outgoing[at]) {
            switch (e->kind) {
                case StoryGraph::EdgeKind::Choice:
                    if (IsMovie(at)) {
                        arrive(e->to, last, previous);  // entered from the menu once the movie ends
                    } else {
                        recordAndArrive(e->to);
                    }
                    break;
                case StoryGraph::EdgeKind::Trap:
                    recordAndArrive(e->to);
                    break;
                case StoryGraph::EdgeKind::HandOver: {
                    Names l, p;
                    record(last, previous, "Selection", l, p);
                    arrive(e->to, std::move(l), std::move(p));
                    break;
                }
                default:  // take-overs record nothing
                    arrive(e->to, last, previous);
                    break;
            }
        }
        auto kind = kinds.find(at);
        if (kind == kinds.end() || !kind->second.goesBack)
            continue;
        for (auto& back : previous) {
            if (!IsNode(back))
                continue;
            goBackMoves.insert({at, back});
            recordAndArrive(back);
        }
    }
}

bool VisitOrder::CanBeRecorded(const std::string& _name) const {
    if (IsMovie(_name))
        return reached.count(_name) > 0;  // records itself
    auto it = recordedFrom.find(_name);
    if (it == recordedFrom.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& from) { return reached.count(from) > 0; });
}

bool VisitOrder::CanBeRecordedAfter(const std::string& _from, const std::string& _name) const {
    if (IsMovie(_name))
        return play.Reaches(_from, _name);
    auto it = recordedFrom.find(_name);
    if (it == recordedFrom.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& from) { return play.Reaches(_from, from); });
}

bool VisitOrder::CanAllBeRecordedBefore(const std::vector<std::string>& _names,
                                        const std::string& _at) const {
    std::vector<std::string> s;
    for (auto& n : _names) {
        if (std::find(s.begin(), s.end(), n) == s.end())
            s.push_back(n);
    }
    for (auto& n : s) {
        if (!CanBeRecorded(n))
            return false;
    }
    const size_t k = s.size();
    if (k == 0)
        return true;
    if (k > 16)
        return true;  // too many to order; assume it can hold
    // possible[mask][i]: the nodes of mask can all be recorded, in some order, ending with s[i].
    std::vector<std::vector<char>> possible(size_t{1} << k, std::vector<char>(k, 0));
    for (size_t i = 0; i < k; ++i) possible[size_t{1} << i][i] = 1;
    for (size_t mask = 1; mask < possible.size(); ++mask) {
        for (size_t i = 0; i < k; ++i) {
            if (!possible[mask][i])
                continue;
            for (size_t j = 0; j < k; ++j) {
                if (mask & (size_t{1} << j))
                    continue;
                if (CanBeRecordedAfter(s[i], s[j]))
                    possible[mask | (size_t{1} << j)][j] = 1;
            }
        }
    }
    const size_t full = possible.size() - 1;
    for (size_t i = 0; i < k; ++i) {
        if (possible[full][i] && play.Reaches(s[i], _at))
            return true;
    }
    return false;
}

}  // namespace fb
