/*
 * Ties a choice's data to its button and reports the taken choice to the panel. InitChoiceButton
 * must run first: it looks up the audio source, panel, icon and text, then fills the fields that
 * the click later passes on. A click arrives from ChoiceIconMgr, which has already checked that
 * the node is not locked; ChoiceBtnIconClick then plays the sound and starts the panel's sequence.
 */
#include "choices/ChoiceButtonMgr.h"

#include "choices/ChoiceIconMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "choices/ChoicesManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace fb {

void ChoiceButtonMgr::InitChoiceButton(ChoiceBtnType _type, const NodeChoice* _choice, int32_t _relativeId) {
    btnType = _type;
    choiceBtnAudio = gameObject()->GetComponent<AudioSourceComponent>();
    // Looked up before the clips, because the lambda below picks its source by it, and before the
    // text is set up, because ChoiceTextMgr copies this pointer.
    choicesMgr = gameObject()->GetComponentInParent<ChoicesManager>();
    // The panel decodes each clip once for all its buttons; a button outside a panel loads its own.
    auto clip = [this](const char* _path) {
        return choicesMgr ? choicesMgr->SharedClip(_path) : AudioClip::FromResource(_path);
    };
    choiceBtnNormalClip = clip("sfx/Interface/1_1_click_choice");
    choiceBtnRelevantClip = clip("sfx/Interface/2_relevant_choice_click");
    choiceBtnDeathClip = clip("sfx/Interface/7_death_choice");
    iconMgr = gameObject()->GetComponentInChildren<ChoiceIconMgr>(true);
    choiceIconAnim = iconMgr ? iconMgr->gameObject()->GetComponent<Animator>() : nullptr;
    // The death button takes no NodeChoice, so _choice may be null here. The ids and
    // choiceAnimIndex keep their present values, and the fixed "nodeDead" is what the panel
    // receives as the next node.
    if (_type == ChoiceBtnType::Dead) {
        gameObject()->SetLocalPosition({0, 0});
        nextNode = "nodeDead";
        if (iconMgr)
            iconMgr->InitDeadChoiceIcon();
        return;
    }
    // A normal button without a choice stops here with its clips and icon looked up but no data
    // filled in.
    if (_type != ChoiceBtnType::Normal || !_choice)
        return;
    gameObject()->SetLocalPosition({0, 166});
    textMgr = gameObject()->GetComponentInChildren<ChoiceTextMgr>(true);
    nextNode = _choice->nextNode;
    choiceIconPath = _choice->iconPath;
    choiceTextString = _choice->iconText;
    choiceVoicePath = _choice->voicePath;
    choiceGlobalId = _choice->choiceName;
    choiceRelativeId = _relativeId;
    choiceAnimIndex = _choice->choiceAnim;
    // A component that is missing from the template is skipped, so a button can work without a
    // text or an icon.
    if (textMgr)
        textMgr->InitChoiceText(choiceTextString, choiceVoicePath, _relativeId);
    if (iconMgr)
        iconMgr->InitChoiceIcon(choiceIconPath);
    if (auto* img = gameObject()->GetComponent<Image>())
        img->SetSpritePath("Sprites/ChoiceBtnNormal");
}

void ChoiceButtonMgr::OnTextResize(int32_t _choiceTextSize) {
    if (textMgr)
        textMgr->ResizeChoiceText(_choiceTextSize);
}

void ChoiceButtonMgr::ChoiceBtnIconClick() {
    // The death button makes no click sound here; its clip is played separately through
    // PlayDeathChoiceClip.
    if (btnType == ChoiceBtnType::Normal && choiceBtnAudio) {
        choiceBtnAudio->SetClip(choiceBtnNormalClip);
        choiceBtnAudio->Play();
    }
    if (choiceAnimIndex == 1) {
        if (choiceIconAnim) {
            choiceIconAnim->SetEnabled(true);
            choiceIconAnim->SetTrigger("Anim2");
        }
        // The relevant click replaces the normal one at once.
        if (choiceBtnAudio) {
            choiceBtnAudio->SetClip(choiceBtnRelevantClip);
            choiceBtnAudio->Play();
        }
    }
    ++selectionsStarted;
    // The routine belongs to the panel but is started on this component. Without a panel the click
    // is counted and sounded, but no selection follows.
    if (choicesMgr)
        StartRoutine(choicesMgr->OnChoicesBtnClickedSequence(choiceGlobalId, choiceRelativeId, nextNode,
                                                             choiceAnimIndex, "ChoiceButtonMgr"));
}

void ChoiceButtonMgr::PlayDeathChoiceClip() {
    if (!choiceBtnAudio)
        return;
    choiceBtnAudio->SetClip(choiceBtnDeathClip);
    choiceBtnAudio->Play();
}

}  // namespace fb
