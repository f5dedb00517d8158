/*
 * Loads the picture of a choice icon and turns its clicks into at most one selection. The two Init
 * methods start a set-up routine that finds the parent's ChoiceButtonMgr, sets the sprite, binds
 * the click and finally raises btnActive. A click must pass both btnActive, which guards this
 * icon, and the state of the current node, which is shared by all its icons. It then marks the
 * node as Selected and goes on to ChoiceButtonMgr.
 */
#include "choices/ChoiceIconMgr.h"

#include "choices/ChoiceButtonClickHandlerManager.h"
#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoicesManager.h"
#include "core/GameControl.h"
#include "core/NodeManager.h"
#include "platform/device/Log.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fb {
namespace {
NodeManager* CurrentNode() {
    return GameControl::instance ? GameControl::instance->nodeMgr.get() : nullptr;
}
// Without a current node nothing counts as locked, and btnActive is then the only guard against a
// second click.
bool NodeLocked() {
    auto* n = CurrentNode();
    return n && n->choiceState == ChoiceState::Selected;
}
}  // namespace

void ChoiceIconMgr::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "choiceIconImg", choiceIconImg);
    _ctx.BindComponent(_p, "choiceBtnIcon", choiceBtnIcon);
}

void ChoiceIconMgr::InitChoiceIcon(const std::string& _choiceIconPath) {
    StartRoutine(IconSetUp(_choiceIconPath));
}
void ChoiceIconMgr::InitDeadChoiceIcon() {
    StartRoutine(DeadIconSetUp());
}

Routine ChoiceIconMgr::IconSetUp(std::string _path) {
    choiceBtnMgr = gameObject()->parent() ? gameObject()->parent()->GetComponent<ChoiceButtonMgr>() : nullptr;
    choiceIconSprite = _path.empty() ? std::nullopt : Sprite::Load(_path);
    // An empty path and a failed load end the same way: the error is logged and the image is made
    // fully transparent, while the set-up carries on.
    if (!choiceIconSprite) {
        Log::Error("RILEVATO CHOICE CON RISORSA MANCANTE O PATH ERRATO. il choice non viene mostrato");
        if (choiceIconImg)
            choiceIconImg->SetColor(Color{0, 0, 0, 0});
    } else if (choiceIconImg) {
        choiceIconImg->SetSprite(*choiceIconSprite);
    }
    // The flag keeps a repeated set-up from subscribing twice, which would run the handler twice
    // per click, and from adding a second press-feedback component.
    if (choiceBtnIcon && !clickBound) {
        clickBound = true;
        choiceBtnIcon->onClick.Subscribe([this] { ChoiceBtnIconClick(); });
        choiceBtnIcon->gameObject()->AddComponent<ChoiceButtonClickHandlerManager>();
    }
    btnActive = true;
    co_await NextFrame();
}

Routine ChoiceIconMgr::DeadIconSetUp() {
    choiceBtnMgr = gameObject()->parent() ? gameObject()->parent()->GetComponent<ChoiceButtonMgr>() : nullptr;
    Log::Info("ChoiceIcon: death button set up");
    choiceIconSprite = Sprite::Load(deadIconPath);
    if (choiceIconSprite && choiceIconImg)
        choiceIconImg->SetSprite(*choiceIconSprite);
    deadAnim = gameObject()->parent() ? gameObject()->parent()->GetComponent<Animator>() : nullptr;
    // Only the death icon listens to this event, through which the panel can start or freeze the
    // animation. The handler captures this, so OnDestroy drops the subscription.
    deadAnimSub = Subscription(
        ChoicesManager::OnDeadAnimPlayPause,
        ChoicesManager::OnDeadAnimPlayPause.Subscribe([this](bool _p) { PlayPauseDeadAnim(_p); }));
    if (choiceBtnIcon && !clickBound) {
        clickBound = true;
        choiceBtnIcon->onClick.Subscribe([this] { ChoiceDeadBtnClick(); });
    }
    btnActive = true;
    co_await NextFrame();
}

void ChoiceIconMgr::OnDestroy() {
    deadAnimSub.Reset();
}

// Pausing sets the speed to 0, which holds the current frame. Playing restores the speed and also
// fires "Start", so it is a trigger and not a mere resume.
void ChoiceIconMgr::PlayPauseDeadAnim(bool _play) {
    if (!deadAnim)
        return;
    if (!_play) {
        deadAnim->speed = 0;
        return;
    }
    deadAnim->speed = 1;
    deadAnim->SetTrigger("Start");
}

void ChoiceIconMgr::ChoiceBtnIconClick() {
    if (!btnActive || NodeLocked())
        return;
    // The node is marked before the hand-over, so that other icons are already refused while
    // ChoiceButtonMgr starts its sequence.
    if (auto* n = CurrentNode())
        n->ChangeChoiceState(ChoiceState::Selected);
    btnActive = false;
    if (choiceBtnMgr)
        choiceBtnMgr->ChoiceBtnIconClick();
}

void ChoiceIconMgr::ChoiceDeadBtnClick() {
    if (!btnActive || NodeLocked())
        return;
    if (auto* n = CurrentNode())
        n->ChangeChoiceState(ChoiceState::Selected);
    // Freezes the animation where it stands at the moment of the click.
    if (deadAnim)
        PlayPauseDeadAnim(false);
    if (choiceBtnMgr)
        choiceBtnMgr->ChoiceBtnIconClick();
    btnActive = false;
}

}  // namespace fb
