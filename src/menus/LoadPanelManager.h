#pragma once
// The load panel of the menu container: the campaign list (one difficulty at a time, with tabs and
// the load, rename and delete buttons), the rename/delete service panel and the slot list. All its
// data are the player data's display strings, through the game controller. Button looks are
// colours of the button's image: off, on (selected) and over.
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Geometry.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

class Button;
class Image;
class InputField;
class InputReceiver;
class MenuManager;
class Text;
class CampaignsPanelManager;
class CampServicePanelManager;
class SlotsPanelManager;

enum class SlotPanelType { Load = 0, Save = 1 };

class LoadPanelManager : public Component {
public:
    const char* TypeName() const override { return "LoadPanelManager"; }

    Object* campaignPanelGo = nullptr;
    Object* slotsPanelGo = nullptr;
    CampaignsPanelManager* campMgr = nullptr;
    SlotsPanelManager* slotsMgr = nullptr;
    InputReceiver* campRay = nullptr;
    InputReceiver* slotsRay = nullptr;
    MenuManager* menuMgr = nullptr;
    int selectedCampaignIndex = -1;
    CampaignDifficulty campDiffToShow = CampaignDifficulty::Easy;

    void OpenLoadPanel(CampaignDifficulty _diff);
    void OpenLoadSlotsPanel(int _campIndex);
    void OpenSaveSlotsPanel();
    void CloseCampPanel();
    void CloseCampPanelbySlotPanel();
    void OpenCampPanelbySlotPanel();
    void OnCloseSlotsPanel(SlotPanelType _type);
    void OnCloseSlotsConfirmPanel();
    void SetCurrentSlotData(int _slotIndex);

private:
    void Bind();
    bool bound = false;
};

// One campaign of the list: unselected, over while the pointer is on it or presses it, selected
// once clicked.
class CampaignButtonManager : public Component,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler {
public:
    const char* TypeName() const override { return "CampaignButtonManager"; }

    CampaignsPanelManager* campaignPanelMgr = nullptr;
    int realCampId = -1;
    bool btnClicked = false;

    void InitCampaignButton(CampaignDifficulty _diff, CampaignsPanelManager* _panel, int _pos,
                            const std::vector<std::string>& _s);
    void SetUnselected();
    void SetOver();
    void SetSelected();
    void OnClick(int _pos);
    std::string Name() const;

    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnPointerDown(const PointerEvent& _e) override;
    void OnPointerUp(const PointerEvent& _e) override;

private:
    void SetText(const char* _child, const std::string& _t);
    bool pointerOver = false;
};

class CampaignsPanelManager : public Component {
public:
    const char* TypeName() const override { return "CampaignsPanelManager"; }

    static constexpr float campaignButtonHeight = 140;
    LoadPanelManager* loadMgr = nullptr;
    CampServicePanelManager* campServicePanel = nullptr;
    Button* diffButtons[4] = {};
    CampaignDifficulty currentDiffVista = CampaignDifficulty::Easy;
    Object* campaignScrollContent = nullptr;
    Button* backBtn = nullptr;
    Button* modifyNameBtn = nullptr;
    Button* deleteBtn = nullptr;
    Button* loadBtn = nullptr;
    std::vector<CampaignButtonManager*> campaignButtons;
    std::vector<std::vector<std::string>> allCampDatas;
    int currentSelectedCampaignSlot = -1;
    int currentSelectedCampaignRealID = -1;
    bool alreadyClicked = false;

    void InitCampaignPanel(CampaignDifficulty _diff, const std::vector<std::vector<std::string>>& _strings);
    void OnCampaignSelected(int _pos, int _realId);
    void OnLoadBtn();
    void OnModifyNameBtn();
    void OnDeleteBtn();
    void OnDiffTab(CampaignDifficulty _d);

private:
    void Bind();
    void ResetTabs();
    bool bound = false;
};

class CampServicePanelManager : public Component {
public:
    const char* TypeName() const override { return "CampServicePanelManager"; }

    LoadPanelManager* loadMgr = nullptr;
    Object* renameText = nullptr;
    Object* deleteText = nullptr;
    InputField* renameInputField = nullptr;
    Text* messageText = nullptr;
    Button* backBtn = nullptr;
    Button* confirmBtn = nullptr;
    // The longest name kept, in characters. The field lets a little more be typed so that a name
    // over the limit is refused with a message instead of being cut without a word.
    int nameCharLimit = 24;
    bool isRename = false;
    int campId = -1;
    CampaignDifficulty diffOfCampDeleted = CampaignDifficulty::Easy;
    bool alreadyClicked = false;

    void OpenCampServicePanel(LoadPanelManager* _load, bool _rename, int _campId, const std::string& _name);
    void OnBackBtn();
    void OnConfirmBtn();
    // The string key of the reason a campaign name is refused, or "" when it can be saved.
    static std::string RefusalOf(const std::string& _name, int _limit);

private:
    void Bind();
    Routine DeleteSequence();
    bool bound = false;
};

}  // namespace fb
