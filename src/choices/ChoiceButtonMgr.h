#pragma once
// One choice button: the choice's data, its click sounds, and the hand-over of a taken choice to
// the choices panel. Normal buttons carry a paged text with a voice; the death button does not.
#include <string>

#include "core/NodeChoice.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

namespace fb {

class Animator;
class AudioSourceComponent;
class ChoiceIconMgr;
class ChoiceTextMgr;
class ChoicesManager;

enum class ChoiceBtnType : int32_t { Normal = 0, Dead = 1 };

class ChoiceButtonMgr : public Component {
public:
    const char* TypeName() const override { return "ChoiceButtonMgr"; }

    ChoicesManager* choicesMgr = nullptr;
    ChoiceTextMgr* textMgr = nullptr;
    ChoiceIconMgr* iconMgr = nullptr;
    int32_t choiceGlobalId = 0;
    int32_t choiceRelativeId = 0;
    std::string nextNode;
    std::string choiceIconPath;
    std::string choiceTextString;
    std::string choiceVoicePath;
    Animator* choiceIconAnim = nullptr;
    int32_t choiceAnimIndex = 0;
    AudioSourceComponent* choiceBtnAudio = nullptr;
    AudioClip choiceBtnNormalClip, choiceBtnRelevantClip, choiceBtnDeathClip;
    ChoiceBtnType btnType = ChoiceBtnType::Normal;
    // Clicks this button has turned into a selection (at most one per node).
    int selectionsStarted = 0;

    void InitChoiceButton(ChoiceBtnType _type, const NodeChoice* _choice, int32_t _relativeId);
    void OnTextResize(int32_t _choiceTextSize);
    void ChoiceBtnIconClick();
    void PlayDeathChoiceClip();
};

}  // namespace fb
