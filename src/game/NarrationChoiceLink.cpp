/*
 * Forwards the hold and release of the narration through a ComponentRef, so a call does nothing
 * when the reference no longer yields a manager.
 */
#include "game/NarrationChoiceLink.h"

#include "audio/NarrativeManager.h"

namespace fb {

NarrationChoiceLink::NarrationChoiceLink(NarrativeManager* _narration) : narration(_narration) {}

void NarrationChoiceLink::PauseNarrativeForChoiceVoice() {
    if (auto* n = narration.get())
        n->PauseNarrativeForChoiceVoice();
}

void NarrationChoiceLink::UnpauseNarrativeForChoiceVoice() {
    if (auto* n = narration.get())
        n->UnpauseNarrativeForChoiceVoice();
}

}  // namespace fb
