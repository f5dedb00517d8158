/*
 * Connects a node's controls, narration, soundscape and book by filling their callback slots with
 * lambdas. Each lambda captures a ComponentRef by value and asks it for the component at the
 * moment of the call, so a component that is gone gives false or no action.
 */
#include "presentation/NodeAudioLinks.h"

#include "audio/NarrativeManager.h"
#include "audio/SoundscapeMgr.h"
#include "platform/object/Object.h"
#include "platform/object/ObjectRef.h"
#include "presentation/BookManager.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/SearchPanelManager.h"

namespace fb {

// The controls' links for the choices panel, choice voices and menus are not touched here and must
// be set elsewhere.
void LinkNodeAudio(NodeControlsManager* _ctrls, BookManager* _book, NarrativeManager* _narrative,
                   SoundscapeMgr* _soundscape) {
    ComponentRef<NodeControlsManager> ctrls(_ctrls);
    ComponentRef<NarrativeManager> narrative(_narrative);
    ComponentRef<SoundscapeMgr> soundscape(_soundscape);

    // The slots are filled even when narration or soundscape is null. Callers therefore have to
    // call hasNarrative and hasSoundscape, as PlayPauseAudio does, and not just test that the
    // slots are set.
    if (_ctrls) {
        NodeControlsLinks& l = _ctrls->links;
        l.hasNarrative = [narrative] { return narrative.get() != nullptr; };
        l.isPlayingNarrative = [narrative] { return narrative.get() && narrative.get()->isPlayingNarrative; };
        l.isPausedForChoiceVoice = [narrative] {
            return narrative.get() && narrative.get()->isPausedForChoiceVoice;
        };
        l.ClearPausedForChoiceVoice = [narrative] {
            if (NarrativeManager* n = narrative.get())
                n->isPausedForChoiceVoice = false;
        };
        l.PlayPauseNarrative = [narrative] {
            if (NarrativeManager* n = narrative.get())
                n->PlayPauseNarrative();
        };
        l.hasSoundscape = [soundscape] { return soundscape.get() != nullptr; };
        l.PlayPauseSoundscape = [soundscape] {
            if (SoundscapeMgr* s = soundscape.get())
                s->PlayPauseSoundscape();
        };
    }
    if (_narrative) {
        NarrativeLinks& l = _narrative->links;
        l.SetIsPausingNarrative = [ctrls](bool _cond) {
            if (NodeControlsManager* c = ctrls.get())
                c->SetIsPausingNarrative(_cond);
        };
        // Matches the guard inside FlashChoicesIconAtBookAudioEnd, so the narration can ask
        // beforehand whether a flash would start.
        l.CanFlashChoicesIcon = [ctrls] {
            NodeControlsManager* c = ctrls.get();
            return c && !c->isTapFadeRunning() && !c->mustShowChoicesBtnForCircular;
        };
        l.FlashChoicesIconAtBookAudioEnd = [ctrls] {
            if (NodeControlsManager* c = ctrls.get())
                c->FlashChoicesIconAtBookAudioEnd();
        };
        // The search control opens and closes the book's search panel; the flag itself is the node
        // runtime's.
        Object* panel = _book ? _book->object().Find("PanelContainer/SearchPanel") : nullptr;
        // The panel is looked up once, so it must already exist under the book at this point;
        // otherwise both search callbacks do nothing.
        ComponentRef<SearchPanelManager> search(panel ? panel->GetComponent<SearchPanelManager>() : nullptr);
        l.OpenSearchPanel = [search] {
            if (SearchPanelManager* s = search.get())
                s->OpenSearchPanel();
        };
        l.CloseSearchPanel = [search] {
            if (SearchPanelManager* s = search.get())
                s->CloseSearchPanel();
        };
    }
    if (_book) {
        // OnBookBtn hides the controls' panel before the book opens; through this slot the book
        // can show it again.
        _book->SetContainerPanelActive = [ctrls](bool _active) {
            if (NodeControlsManager* c = ctrls.get())
                c->SetContainerPanelActive(_active);
        };
    }
}

}  // namespace fb
