/*
 * Wires the two arrows to the selection menu and fades them with it. InitArrowsPanel must run
 * first, as it stores the menu, gathers the graphics and subscribes to the menu's state event.
 * From then on OnMenuState decides whether the arrows are fading, shown or hidden, and Update
 * copies the menu's currentAlpha while a fade is under way.
 */
#include "selection/SelPgArrowManager.h"

#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgArrowManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "arrowRight", arrowRight);
    _ctx.BindComponent(_p, "arrowLeft", arrowLeft);
}

void SelPgArrowManager::OnDestroy() {
    stateSub.Reset();
}

// Takes effect once. A second pass would subscribe the clicks again, and one press would then call
// OnArrowClick twice.
void SelPgArrowManager::InitArrowsPanel(SelectionMenuManager* _menu) {
    if (refSetted)
        return;
    menu = _menu;
    if (arrowRight) {
        rightImg = arrowRight->gameObject()->GetComponent<Image>();
        arrowRight->onClick.Subscribe([this] { menu->OnArrowClick(true); });
    }
    if (arrowLeft) {
        leftImg = arrowLeft->gameObject()->GetComponent<Image>();
        arrowLeft->onClick.Subscribe([this] { menu->OnArrowClick(false); });
    }
    // Must come before Apply(0) below, because the alphas read here become the full levels. Taken
    // after hiding, they would all be 0 and the arrows could never reappear.
    group.Collect(gameObject());
    stateSub = Subscription(SelectionMenuManager::OnChangeSelMenuState,
                            SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
    refSetted = true;
    group.Apply(0);
}

// Asking the right arrow is enough when both are bound, since SetInteractable gives both the same
// value.
bool SelPgArrowManager::ArrowsInteractable() const {
    return arrowRight && arrowRight->interactable;
}

void SelPgArrowManager::SetInteractable(bool _on) {
    if (arrowRight)
        arrowRight->interactable = _on;
    if (arrowLeft)
        arrowLeft->interactable = _on;
}

void SelPgArrowManager::Update(double) {
    if (fading && menu)
        group.Apply(menu->currentAlpha);
}

void SelPgArrowManager::OnMenuState() {
    if (!menu)
        return;
    switch (menu->selMenuState) {
        case SelectionMenuState::Opening:
        // Both directions share this case because the menu's own alpha rises or falls; the arrows
        // just follow it and take no clicks meanwhile.
        case SelectionMenuState::Closing:
            fading = true;
            SetInteractable(false);
            break;
        case SelectionMenuState::Open:
            fading = false;
            // Update stops following the menu once fading is false, so the exact end value is set
            // here rather than left at that of the last frame.
            group.Apply(1);
            SetInteractable(true);
            break;
        // The arrows are not disabled again here; that was done on Closing.
        case SelectionMenuState::Close:
            fading = false;
            group.Apply(0);
            break;
    }
}

}  // namespace fb
