/*
 * Animates the scale of the button's parent object in answer to the pointer. The handlers only set
 * flags, and Update moves currentScale toward zoomInScale or normalScale and applies it.
 */
#include "choices/ChoiceButtonClickHandlerManager.h"

#include "platform/object/Object.h"

namespace fb {

void ChoiceButtonClickHandlerManager::Awake() {
    choiceBtnContainer = gameObject()->parent();
}

void ChoiceButtonClickHandlerManager::OnPointerDown(const PointerEvent&) {
    if (alreadyClicked || zoomingIn)
        return;
    currentScale = normalScale;
    zoomingIn = true;
}

void ChoiceButtonClickHandlerManager::OnPointerUp(const PointerEvent&) {
    if (alreadyClicked)
        return;
    zoomingIn = false;
    if (!zoomingOut)
        zoomingOut = true;
}

void ChoiceButtonClickHandlerManager::OnPointerClick(const PointerEvent&) {
    if (alreadyClicked)
        return;
    // Blocks every later press and release, so the container is left to grow back to normalScale.
    alreadyClicked = true;
    zoomingIn = false;
    zoomingOut = true;
}

void ChoiceButtonClickHandlerManager::Update(double _dt) {
    // Scale change for this frame. At speed 2.75, shrinking from 1 to 0.85 takes about 0.055
    // seconds; the clamps below absorb any overshoot from a long frame.
    const float step = static_cast<float>(_dt) * speed;
    if (zoomingIn) {
        currentScale -= step;
        if (currentScale <= zoomInScale) {
            currentScale = zoomInScale;
            zoomingIn = false;
        }
        Apply();
    }
    if (zoomingOut) {
        currentScale += step;
        if (currentScale >= normalScale) {
            currentScale = normalScale;
            zoomingOut = false;
        }
        Apply();
    }
}

void ChoiceButtonClickHandlerManager::Apply() {
    if (choiceBtnContainer)
        choiceBtnContainer->rect.SetLocalScale({currentScale, currentScale, 1});
}

}  // namespace fb
