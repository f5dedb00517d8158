#pragma once
// The story as a graph of node files: an edge for every way the game can move from one node to
// another (a choice, a dead-list take-over, a trap's solution, a hand-over to another character,
// the game-over node). Answers reachability questions and writes the graph as Graphviz DOT.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fb {

class StoryGraph {
public:
    enum class EdgeKind { Choice, DeadList, Trap, HandOver, GameOver, GoBack };

    struct Edge {
        std::string from;
        std::string to;
        EdgeKind kind = EdgeKind::Choice;
        std::string label;
    };

    // _attributes: extra DOT attributes of the node ("shape=octagon"), may be empty.
    void AddNode(const std::string& _name, const std::string& _label, const std::string& _attributes);
    void AddEdge(Edge _edge);
    bool HasNode(const std::string& _name) const { return nodes.count(_name) > 0; }
    const std::vector<Edge>& Edges() const { return edges; }

    std::set<std::string> ReachableFrom(const std::vector<std::string>& _roots) const;
    // True when a walk leads from _from to _to; every node reaches itself.
    bool Reaches(const std::string& _from, const std::string& _to) const;

    void WriteDot(std::ostream& _out) const;

private:
    struct NodeInfo {
        std::string label;
        std::string attributes;
    };
    std::map<std::string, NodeInfo> nodes;
    std::vector<Edge> edges;
    std::map<std::string, std::vector<std::string>> successors;
    mutable std::map<std::string, std::set<std::string>> reachCache;
};

}  // namespace fb
