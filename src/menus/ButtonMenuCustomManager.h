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

// The over colours of the main-menu buttons, shared with the looks of the panels' tabs.
inline constexpr Color kMenuTextColorOver{0, 0.4609375f, 0.69921875f, 1};
inline constexpr Color kMenuOutlineColorOver{0.59375f, 0.99609375f, 0.99609375f, 1};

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
    Color textColorOver = kMenuTextColorOver;
    Color outlineColorOff{0, 0, 0, 1};
    Color outlineColorOver = kMenuOutlineColorOver;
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

// The over look of a tab of a menu panel (the load panel's difficulties, the options menu's
// sections): while the pointer or the keyboard selection is on it and it takes input, its label
// glows in the main-menu buttons' over colour; the tab of the section already shown keeps its look,
// and a tab that takes no press has its label dimmed.
// The label is the tab's child "Text".
class MenuTabLook : public Component,
                    public IPointerEnterHandler,
                    public IPointerExitHandler,
                    public ISelectHandler,
                    public IDeselectHandler {
public:
    const char* TypeName() const override { return "MenuTabLook"; }

    Text* label = nullptr;
    Color labelColorOff{1, 1, 1, 1};  // the label's colour as the template made it
    Color labelColorOver = kMenuOutlineColorOver;
    static constexpr float kDisabledShade = 0.45f;

    void SetCurrent(bool _current);
    bool IsOver() const { return over && !current; }

    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Apply();
    bool over = false;
    bool current = false;
};

}  // namespace fb
