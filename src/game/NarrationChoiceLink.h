#pragma once
// Hands the node's narration to the choices behind their face: a choice voice holds it and lets it
// go. Lives beside the NarrativeManager on the book's "NarrativeMgr" and dies with it.
#include "core/NodeNarration.h"
#include "platform/object/Component.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class NarrativeManager;

class NarrationChoiceLink : public Component, public NodeNarration {
public:
    const char* TypeName() const override { return "NarrationChoiceLink"; }
    explicit NarrationChoiceLink(NarrativeManager* _narration);
    void PauseNarrativeForChoiceVoice() override;
    void UnpauseNarrativeForChoiceVoice() override;

private:
    ComponentRef<NarrativeManager> narration;
};

}  // namespace fb
