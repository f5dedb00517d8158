#pragma once
// The language panel: English or Italian. On a first run it opens over the main menu, a pick
// changes the language at once and the exit button records that the language was chosen.
// After the first run a change waits for the story-pack check (which comes with the packs panel;
// until then the change is applied at once too).
#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/ui/Sprite.h"

namespace fb {

class Button;
class Image;
class InputReceiver;
class MenuManager;

class LangPanelMgr : public Component {
public:
    const char* TypeName() const override { return "LangPanelMgr"; }

    Object* panelContainer = nullptr;
    Button* itaBtn = nullptr;
    Button* engBtn = nullptr;
    Button* exitBtn = nullptr;
    Object* noConnPanel = nullptr;
    CurrentLang clickedLang = CurrentLang::eng;
    std::optional<Sprite> itaSpriteSelected, itaSpriteUnselected, engSpriteSelected, engSpriteUnselected;
    Vec2 itaPosConfig1{283, -50}, engPosConfig1{-283, -50}, dimConfig1{425, 425};
    Vec2 itaPosConfig2{260, 94}, engPosConfig2{-260, 94}, dimConfig2{280, 280};
    MenuManager* menuMgr = nullptr;
    // Whether the device has a network connection; unset, it counts as connected.
    std::function<bool()> hasNetwork;

    void InitLangPanel(MenuManager* _menuMgr, CurrentLang _currentLang);
    void Open();
    bool IsOpen() const;
    void OnLangBtn(CurrentLang _lang);
    void OnExitBtn();
    void OnNoDowloadRequiredForChange();
    void SetExitBtnEnabled();
    void OnKey(const std::string& _key);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(double _dt) override;

private:
    bool waitingPackCheck = false;
    void ShowPictures(CurrentLang _lang);
    void Place(Button* _b, Vec2 _pos, Vec2 _size);
    InputReceiver* ray = nullptr;
    bool refSetted = false;
};

}  // namespace fb
