#pragma once
// Which of a node's choices the player may see: the visibility conditions over the visited nodes
// ("." AND, ";" OR, up to three AND-pairs joined by ";"), the choices already taken on a circular
// node, and the exclusions that let an unlocked choice take another's place. A condition or an
// exclusion that cannot be read as written hides its choice and is reported, never guessed at.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/NodeChoice.h"

namespace fb {

class ChoiceEvaluation {
public:
    using Visited = std::function<bool(const std::string&)>;
    struct Result {
        std::vector<int> visibleChoices;   // choice numbers, in evaluation order, exclusions removed
        std::vector<int> excludedChoices;  // numbers collected from visible conditioned choices
        std::vector<std::string> errors;   // one line per choice hidden because it could not be read
    };
    enum class Outcome { Visible, Hidden, Unreadable };

    // _taken: choice numbers already taken here (used only when _nodeCircular).
    static Result Evaluate(const std::vector<NodeChoice>& _choices, bool _nodeCircular,
                           const std::vector<int>& _taken, const Visited& _visited);
    // One condition on its own.
    static Outcome EvaluateCondition(const std::string& _condition, const Visited& _visited);
    // "" and "-1": none; a decimal integer: that choice; anything else: false.
    static bool ParseExcluded(const std::string& _excluded, std::optional<int>& _out);
};

}  // namespace fb
