#pragma once
// The icon of a choice button: loads its picture and is the clickable part of the button. The
// first accepted click of any button locks the node's choices.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/ui/Sprite.h"

namespace fb {

class Animator;
class Button;
class ChoiceButtonMgr;
class Image;

class ChoiceIconMgr : public Component {
public:
    const char* TypeName() const override { return "ChoiceIconMgr"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Image* choiceIconImg = nullptr;
    Button* choiceBtnIcon = nullptr;
    std::optional<Sprite> choiceIconSprite;
    std::string deadIconPath = "Icon_MORTE";
    bool btnActive = false;
    ChoiceButtonMgr* choiceBtnMgr = nullptr;
    Animator* deadAnim = nullptr;

    void InitChoiceIcon(const std::string& _choiceIconPath);
    void InitDeadChoiceIcon();
    void PlayPauseDeadAnim(bool _play);
    void ChoiceBtnIconClick();
    void ChoiceDeadBtnClick();

protected:
    void OnDestroy() override;

private:
    Routine IconSetUp(std::string _path);
    Routine DeadIconSetUp();
    Subscription deadAnimSub;
    bool clickBound = false;
};

}  // namespace fb
