#pragma once
// One choice of a node, in the language the node was read for.
#include <string>

namespace fb {

struct NodeChoice {
    NodeChoice(int _name, bool _visible, std::string _nextNode, std::string _iconPath, std::string _iconText,
               std::string _voice, int _anim, std::string _needVisit, std::string _excluded)
        : choiceName(_name),
          choiceVisible(_visible),
          nextNode(std::move(_nextNode)),
          iconPath(std::move(_iconPath)),
          iconText(std::move(_iconText)),
          voicePath(std::move(_voice)),
          choiceAnim(_anim),
          needvisitnode(std::move(_needVisit)),
          excludednode(std::move(_excluded)) {}

    bool operator==(const NodeChoice&) const = default;

    // The choice's position in its node's list, from 0: the number saved as an already taken choice
    // and the one another choice's excludednode names. The reader guarantees name == position.
    const int choiceName;
    const bool choiceVisible;    // kept as read; what the player sees follows the visibility conditions
    const std::string nextNode;  // node file name, or "nodeDead", "final", "Selection"
    const std::string iconPath;
    const std::string iconText;       // current language
    const std::string voicePath;      // current language
    const int choiceAnim;             // 1: the relevant-choice animation and its longer wait
    const std::string needvisitnode;  // "." AND, ";" OR over visited node names; empty: always
    const std::string excludednode;   // a choice number, or "" / "-1" for none
};

}  // namespace fb
