#include "presentation/NodeAudioLinks.h"

#include "audio/NarrativeManager.h"
#include "audio/SoundscapeMgr.h"
#include "platform/object/ObjectRef.h"
#include "presentation/BookManager.h"
#include "presentation/NodeControlsManager.h"

namespace fb {

void LinkNodeAudio(NodeControlsManager* _ctrls, BookManager* _book, NarrativeManager* _narrative,
                   SoundscapeMgr* _soundscape) {
    ComponentRef<NodeControlsManager> ctrls(_ctrls);
    ComponentRef<NarrativeManager> narrative(_narrative);
    ComponentRef<SoundscapeMgr> soundscape(_soundscape);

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
        l.CanFlashChoicesIcon = [ctrls] {
            NodeControlsManager* c = ctrls.get();
            return c && !c->isTapFadeRunning() && !c->mustShowChoicesBtnForCircular;
        };
        l.FlashChoicesIconAtBookAudioEnd = [ctrls] {
            if (NodeControlsManager* c = ctrls.get())
                c->FlashChoicesIconAtBookAudioEnd();
        };
    }
    if (_book) {
        _book->SetContainerPanelActive = [ctrls](bool _active) {
            if (NodeControlsManager* c = ctrls.get())
                c->SetContainerPanelActive(_active);
        };
    }
}

}  // namespace fb
