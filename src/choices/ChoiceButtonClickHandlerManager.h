#pragma once
// Press feedback of a choice icon: the icon's container shrinks while pressed and returns to its
// size on release; after the first click it only returns.
#include "platform/object/Component.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

class ChoiceButtonClickHandlerManager : public Component,
                                        public IPointerDownHandler,
                                        public IPointerUpHandler,
                                        public IPointerClickHandler {
public:
    const char* TypeName() const override { return "ChoiceButtonClickHandlerManager"; }

    Object* choiceBtnContainer = nullptr;
    bool zoomingIn = false;
    bool zoomingOut = false;
    float normalScale = 1;
    float currentScale = 1;
    float zoomInScale = 0.85f;
    float speed = 2.75f;
    bool alreadyClicked = false;

    void OnPointerDown(const PointerEvent& _e) override;
    void OnPointerUp(const PointerEvent& _e) override;
    void OnPointerClick(const PointerEvent& _e) override;

protected:
    void Awake() override;
    void Update(double _dt) override;

private:
    void Apply();
};

}  // namespace fb
