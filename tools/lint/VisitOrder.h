#pragma once
// Which nodes a play can have recorded as visited, and in which order. The game records a node when it
// is entered through a choice of a node that is not a movie, when a movie node starts, and when going
// back after a death or to a trap's solution; starts, take-overs and the node after a movie are entered
// without being recorded. A condition on visited nodes can only hold for recorded nodes.
//
// The answers err on one side only: "cannot" is said only when no play can do it.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StoryGraph.h"

namespace fb {

class VisitOrder {
public:
    struct NodeKind {
        bool movie = false;
        bool goesBack = false;  // can die, and going back leads to the previous recorded node
    };

    // _story: the moves of the story (choices, take-overs, hand-overs, trap solutions) between the node
    // files of _kinds; _starts: where new campaigns begin.
    VisitOrder(const StoryGraph& _story, std::map<std::string, NodeKind> _kinds,
               const std::vector<std::string>& _starts);

    // Nodes some play reaches from the starting nodes.
    const std::set<std::string>& Reached() const { return reached; }
    bool CanBeRecorded(const std::string& _name) const;
    // True when some play records every node of _names, in any order, and then reaches _at.
    bool CanAllBeRecordedBefore(const std::vector<std::string>& _names, const std::string& _at) const;
    // The moves back after a death (dying node, node returned to) that some play can make.
    const std::set<std::pair<std::string, std::string>>& GoBackMoves() const { return goBackMoves; }

private:
    std::map<std::string, NodeKind> kinds;
    StoryGraph play;  // the story's moves plus the moves back
    std::set<std::string> reached;
    std::set<std::pair<std::string, std::string>> goBackMoves;
    // For each node, the nodes from which a move records it.
    std::map<std::string, std::vector<std::string>> recordedFrom;

    bool IsNode(const std::string& _name) const { return kinds.count(_name) > 0; }
    bool IsMovie(const std::string& _name) const;
    void FindGoBackMoves(const StoryGraph& _story, const std::vector<std::string>& _starts);
    bool CanBeRecordedAfter(const std::string& _from, const std::string& _name) const;
};

}  // namespace fb
