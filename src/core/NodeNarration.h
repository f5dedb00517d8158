#pragma once
// The node's narration as the choices see it: a choice voice holds it while it plays and lets it
// go when it ends. The narration itself lives above the choices; the node runtime hands its
// manager over behind this face.
namespace fb {

class NodeNarration {
public:
    virtual ~NodeNarration() = default;
    virtual void PauseNarrativeForChoiceVoice() = 0;
    virtual void UnpauseNarrativeForChoiceVoice() = 0;
};

}  // namespace fb
