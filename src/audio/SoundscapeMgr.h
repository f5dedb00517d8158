#pragma once
// The ambient sound of a node, on the widget of the template "Soundscape" under the node container:
// one SoundscapeGroupMgr per group of the node's NodeSoundscape, each playing a random draw of its
// items through the mixer groups "Music" (group 0) and "Sfx" (group 1). Paused and resumed as a
// whole, faded out when a choice is taken, removed when the next node enters ClearingData.
#include <string>
#include <vector>

#include "core/NodeSoundscape.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class SoundscapeGroupMgr;

class SoundscapeMgr : public Component {
public:
    // The fallback of a node whose file gives no sound: one looping music drawn from these.
    static constexpr const char* kFallbackMusics[] = {
        "musics/Entrata_tana_drago", "musics/007_Wasteland",        "musics/Foresta",        "musics/Capanna",
        "musics/Grosso_Albero",      "musics/Esterno_edi_Generico", "musics/Taverna_tavoli",
    };

    const char* TypeName() const override { return "SoundscapeMgr"; }

    void InitSoundscape(const NodeSoundscape& _soundscape);
    void PlayPauseSoundscape();
    void FadeSoundscapeOut();

    // What the node runtime plays for a node without sound: group 0, presence 1, 35 to 45 %, no
    // delay, looping, one of kFallbackMusics; the node's character is kept.
    static NodeSoundscape FallbackSoundscape(const std::string& _nodeCharName);
    static bool IsFallbackMusic(const std::string& _itemPath);

    bool isPlayingSoundScape = false;
    std::vector<SoundscapeGroupMgr*> gruopsMgrs;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeState();
    Subscription stateSub;
};

}  // namespace fb
