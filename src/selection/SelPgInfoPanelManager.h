#pragma once
// The information panel of a character change: after a death or a final node the four characters
// with the one just played, locks over those who cannot take over and a highlight on the one
// shown; after a story hand-over, a title.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "selection/AlphaGroup.h"

namespace fb {

class Image;
class SelectionMenuManager;
class Text;

class SelPgInfoPanelManager : public Component {
public:
    const char* TypeName() const override { return "SelPgInfoPanelManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    Object* deadFinalPanel = nullptr;
    Object* selectionPanel = nullptr;
    Object* panelContainerGo = nullptr;
    std::vector<Image*> imgsPgs;  // by character index
    std::vector<Object*> locksGos;
    std::vector<Image*> visibleLocks;
    Image* imgPgUsed = nullptr;
    Text* selectionTitleText = nullptr;
    bool fading = false, refSetted = false;
    SelectionMenuManager* selectMenuMgr = nullptr;

    void InitSelPgInfoPanel(SelectionMenuManager* _menu);
    void SetPgSelectd(int _index);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void ShowLocks();
    void OnMenuState();
    void OnMenuType();
    void SetAlpha(float _a);
    AlphaGroup group;
    Subscription stateSub, typeSub;
};

}  // namespace fb
