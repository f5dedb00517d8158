/*
 * Stores the story's nodes by name and its edges in the order they were added, with a successor
 * table beside them for walking. A walk passes only through names added as nodes, so an edge to an
 * unknown name is kept and drawn but leads nowhere. Reaches remembers one full walk per starting
 * node, which is why the nodes should be in place before its first call. WriteDot draws the known
 * nodes, then the unknown targets, then the edges.
 */
#include "StoryGraph.h"

#include <deque>

namespace fb {

namespace {

// Backslash and quote get a backslash in front; a line break becomes the two characters \n, which
// Graphviz draws as a new line in the label.
std::string DotQuote(const std::string& _text) {
    std::string out = "\"";
    for (char c : _text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

void StoryGraph::AddNode(const std::string& _name, const std::string& _label,
                         const std::string& _attributes) {
    nodes[_name] = {_label, _attributes};
}

void StoryGraph::AddEdge(Edge _edge) {
    successors[_edge.from].push_back(_edge.to);
    edges.push_back(std::move(_edge));
    // One new edge can open walks from many nodes, so all remembered answers go.
    reachCache.clear();
}

std::set<std::string> StoryGraph::ReachableFrom(const std::vector<std::string>& _roots) const {
    std::set<std::string> seen;
    std::deque<std::string> queue;
    for (auto& root : _roots) {
        // Names are marked when queued, not when taken out, so a cycle ends and no name is queued
        // twice.
        if (HasNode(root) && seen.insert(root).second)
            queue.push_back(root);
    }
    while (!queue.empty()) {
        std::string at = queue.front();
        queue.pop_front();
        auto it = successors.find(at);
        if (it == successors.end())
            continue;
        for (auto& next : it->second) {
            if (HasNode(next) && seen.insert(next).second)
                queue.push_back(next);
        }
    }
    return seen;
}

bool StoryGraph::Reaches(const std::string& _from, const std::string& _to) const {
    // Answered before any lookup, so it holds even for a name that is not a node.
    if (_from == _to)
        return true;
    auto it = reachCache.find(_from);
    if (it == reachCache.end())
        it = reachCache.emplace(_from, ReachableFrom({_from})).first;
    return it->second.count(_to) > 0;
}

void StoryGraph::WriteDot(std::ostream& _out) const {
    _out << "digraph story {\n";
    _out << "  rankdir=LR;\n";
    _out << "  node [shape=box, fontname=\"Helvetica\"];\n";
    _out << "  edge [fontname=\"Helvetica\", fontsize=10];\n";
    for (auto& [name, info] : nodes) {
        _out << "  " << DotQuote(name) << " [label=" << DotQuote(info.label);
        if (!info.attributes.empty())
            _out << ", " << info.attributes;
        _out << "];\n";
    }
    // Targets that are not node files still show, so that a broken link is visible in the drawing.
    std::set<std::string> missing;
    // Collected in a set so that a target named by several edges is drawn once.
    for (auto& e : edges) {
        if (!HasNode(e.to))
            missing.insert(e.to);
    }
    for (auto& name : missing) {
        _out << "  " << DotQuote(name) << " [label=" << DotQuote(name + "\n(missing)")
             << ", color=red, fontcolor=red];\n";
    }
    for (auto& e : edges) {
        _out << "  " << DotQuote(e.from) << " -> " << DotQuote(e.to) << " [label=" << DotQuote(e.label);
        switch (e.kind) {
            case EdgeKind::Choice:
                break;
            case EdgeKind::DeadList:
                _out << ", style=dashed";
                break;
            case EdgeKind::Trap:
                _out << ", style=dotted";
                break;
            case EdgeKind::HandOver:
                _out << ", style=bold";
                break;
            case EdgeKind::GameOver:
                _out << ", style=dashed, color=gray";
                break;
            case EdgeKind::GoBack:
                _out << ", style=dotted, color=gray";
                break;
        }
        _out << "];\n";
    }
    _out << "}\n";
}

}  // namespace fb
