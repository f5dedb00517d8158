#pragma once
// The look of a main-menu button: an "off" look, and an "over" look (text colour, outline colour,
// light behind the button) while a press is in progress on it. It reacts only in the Menu state.
#include <optional>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Sprite.h"

namespace fb {

class Image;
class Text;

class ButtonMenuCustomManager : public Component,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IPointerEnterHandler,
                                public IPointerExitHandler,
                                public IPointerClickHandler {
public:
    const char* TypeName() const override { return "ButtonMenuCustomManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Image* targetImage = nullptr;
    Text* targetText = nullptr;
    Text* targetOutline = nullptr;  // a copy of the text drawn behind it, offset: the outline
    Color textColorOff{0.80859375f, 0.80859375f, 0.80859375f, 1};
    Color textColorOver{0, 0.4609375f, 0.69921875f, 1};
    Color outlineColorOff{0, 0, 0, 1};
    Color outlineColorOver{0.59375f, 0.99609375f, 0.99609375f, 1};
    std::optional<Sprite> lightSpriteOff, lightSpriteOver;
    bool clickingBtn = false;
    bool isOver = false;

    void SetOver(bool _over);

    void OnPointerDown(const PointerEvent& _e) override;
    void OnPointerUp(const PointerEvent& _e) override;
    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnPointerClick(const PointerEvent& _e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static bool InMenu();
    Subscription stateSub;
};

}  // namespace fb
