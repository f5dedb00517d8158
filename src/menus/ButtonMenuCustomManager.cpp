/*
 * Switches menu buttons and panel tabs between a resting and a highlighted look. For a button,
 * pointer events set a press flag and call SetOver, which recolours the text and outline and swaps
 * the light sprite; a game state subscription also turns the look off. For a tab, the handlers
 * only store flags, and Apply works out the label colour from them and from the Button's state.
 * Both keep the alpha already on screen.
 */
#include "menus/ButtonMenuCustomManager.h"

#include "core/GameControl.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fb {

void ButtonMenuCustomManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "targetImage", targetImage);
}

void ButtonMenuCustomManager::Awake() {
    if (Object* o = gameObject()->Find("BtnImage/Text"))
        targetText = o->GetComponent<Text>();
    if (Object* o = gameObject()->Find("BtnImage/Outline"))
        targetOutline = o->GetComponent<Text>();
    lightSpriteOff = Sprite::Load("Menu/Buttons/Alpha0_1x1px");
    lightSpriteOver = Sprite::Load("Menu/Buttons/light");  // a sheet of one sprite: its first is the whole
    stateSub = Subscription(GameControl::OnChangeState, GameControl::OnChangeState.Subscribe([this] {
        auto* gc = GameControl::instance;
        // OnPointerExit does nothing outside the Menu state, so a button lit by the press that
        // starts the transition could stay lit without this reset.
        if (gc && (gc->gameState == GameState::TransitionToSelection ||
                   gc->gameState == GameState::CampaignSelection))
            SetOver(false);
    }));
}

void ButtonMenuCustomManager::OnDestroy() {
    // The callback captures this, so the subscription must end before the component goes away.
    stateSub.Reset();
}

void ButtonMenuCustomManager::OnEnable() {
    SetOver(false);
}

bool ButtonMenuCustomManager::InMenu() {
    return GameControl::instance && GameControl::instance->gameState == GameState::Menu;
}

void ButtonMenuCustomManager::SetOver(bool _over) {
    isOver = _over;
    auto keepAlpha = [](Graphic* _g, Color _c) {
        if (!_g)
            return;
        _c.a = _g->color().a;
        _g->SetColor(_c);
    };
    keepAlpha(targetText, _over ? textColorOver : textColorOff);
    keepAlpha(targetOutline, _over ? outlineColorOver : outlineColorOff);
    if (targetImage) {
        auto& sp = _over ? lightSpriteOver : lightSpriteOff;
        // If the sprite did not load, the image keeps the one it has.
        if (sp)
            targetImage->SetSprite(*sp);
    }
}

void ButtonMenuCustomManager::OnPointerDown(const PointerEvent&) {
    if (!InMenu())
        return;
    clickingBtn = true;
    SetOver(true);
}

void ButtonMenuCustomManager::OnPointerUp(const PointerEvent&) {
    if (InMenu())
        clickingBtn = false;
}

void ButtonMenuCustomManager::OnPointerClick(const PointerEvent&) {
    if (InMenu())
        clickingBtn = false;
}

void ButtonMenuCustomManager::OnPointerEnter(const PointerEvent&) {
    // Entering lights the button only if a press began on it and has not ended: press, slide off,
    // slide back. OnPointerExit leaves clickingBtn set for this case.
    if (InMenu() && clickingBtn)
        SetOver(true);
}

void ButtonMenuCustomManager::OnPointerExit(const PointerEvent&) {
    if (!InMenu())
        return;
    SetOver(false);
    // This clears whatever object is selected, not only this button.
    if (auto* es = EventSystem::Current(); es && es->currentSelectedGameObject())
        es->SetSelectedGameObject(nullptr);
}

// ------------------------------------------------------------------ tab look

void MenuTabLook::Awake() {
    if (Object* o = gameObject()->Find("Text"))
        label = o->GetComponent<Text>();
    if (label)
        labelColorOff = label->color();
}

void MenuTabLook::OnDisable() {
    // A panel closed under the pointer gets no exit: it opens again without the glow.
    over = false;
    Apply();
}

void MenuTabLook::SetCurrent(bool _current) {
    // The flag is stored even when there is no label yet; the next Apply uses it.
    current = _current;
    Apply();
}

// Each call starts again from the stored colours, never from the shown one, so repeated calls do
// not dim the label further: a white label goes to 0.45 and stays there. A change to the button's
// interactable shows at the next call.
void MenuTabLook::Apply() {
    if (!label)
        return;
    auto* b = gameObject()->GetComponent<Button>();
    const bool glow = over && !current && b && b->IsInteractable();
    Color c = glow ? labelColorOver : labelColorOff;
    if (b && !b->interactable) {  // a tab that takes no press says so: its label is dimmed
        c.r *= kDisabledShade;
        c.g *= kDisabledShade;
        c.b *= kDisabledShade;
    }
    c.a = label->color().a;  // a panel fading in or out keeps its fade
    label->SetColor(c);
}

void MenuTabLook::OnPointerEnter(const PointerEvent&) {
    over = true;
    Apply();
}

void MenuTabLook::OnPointerExit(const PointerEvent&) {
    over = false;
    Apply();
}

void MenuTabLook::OnSelect() {
    // Selection and pointer share this one flag, so the latest event of either kind decides.
    over = true;
    Apply();
}

void MenuTabLook::OnDeselect() {
    over = false;
    Apply();
}

}  // namespace fb
