#pragma once
// The game mode of a new campaign: standard, or explorer once the explorer mode is unlocked (a
// locked picture stands in its place until then). Each mode has an information button that opens
// the overlay of the difficulty panel.
#include <optional>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/ui/Sprite.h"
#include "selection/AlphaGroup.h"

namespace fb {

class Button;
class Image;
class SelPgGameModeBtnManager;
class SelectionMenuManager;
class Text;

class SelPgGameModePanManager : public Component {
public:
    const char* TypeName() const override { return "SelPgGameModePanManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Button* stdBtn = nullptr;
    Button* explorerBtn = nullptr;
    Image* stdBtnImg = nullptr;
    Image* explorerBtnImg = nullptr;
    Object* explorerLockedBtnImg = nullptr;
    SelPgGameModeBtnManager* stdInfoBtn = nullptr;
    SelPgGameModeBtnManager* explInfoBtn = nullptr;
    Object* panelContainerGo = nullptr;
    std::optional<Sprite> btnSpriteOn, btnSpriteOff;
    bool isExplorerMode = false;
    bool fading = false, refSetted = false;
    SelectionMenuManager* menu = nullptr;

    void InitSelPgGameModeMgr(SelectionMenuManager* _menu);
    void OnGameModeBtnClick(int _id);
    void OnGameModeBtnPointerDown(int _id);
    void OnGameModeBtnPointerUp(int _id);
    void SetAllUnselected();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void ShowExplorerByStatus();
    void SetButtons(bool _explorer);
    void OnMenuState();
    void OnMenuType();
    AlphaGroup group;
    Subscription stateSub, typeSub;
};

}  // namespace fb
