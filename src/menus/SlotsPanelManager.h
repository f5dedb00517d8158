#pragma once
// The slot list of the load panel: the working slot on top as the quick save, then the saved slots
// and, while saving, the free places up to the campaign's total. Load mode continues the game from
// the chosen slot's last node; save mode asks, in the question panel, to save into a free place or
// over a saved slot.
#include <string>
#include <vector>

#include "menus/LoadPanelManager.h"
#include "platform/object/Component.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

enum class SlotBtnType { Qs = 0, Used = 1, Empty = 2 };
enum class SlotsConfirmType { SaveNew = 0, OverWrite = 1 };

class SlotsPanelManager;

// One slot of the list: unselected, over while the pointer is on it or presses it, selected once
// clicked.
class SlotButtonManager : public Component,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler {
public:
    const char* TypeName() const override { return "SlotButtonManager"; }

    SlotsPanelManager* slotPanelMgr = nullptr;
    SlotBtnType btnType = SlotBtnType::Empty;
    std::string lastNodeVisited;
    Color unselectedColor{0.80859375f, 0.80859375f, 0.80859375f, 1};
    Color selectedColor{0.80078125f, 0.859375f, 0.40234375f, 1};
    bool btnClicked = false;
    int id = -1;

    void InitSlotButton(SlotBtnType _t, SlotsPanelManager* _list, int _id,
                        const std::vector<std::string>& _s);
    void SetUnselected();
    void SetSelected();
    void OnClick();

    void OnPointerEnter(const PointerEvent& _e) override;
    void OnPointerExit(const PointerEvent& _e) override;
    void OnPointerDown(const PointerEvent& _e) override;
    void OnPointerUp(const PointerEvent& _e) override;

private:
    enum class Looks { Unselected, Over, Selected };
    void Look(Looks _look);
    bool Reacts() const;
    std::vector<Text*> textImages;
    bool pointerOver = false;
};

class SlotsConfirmPanelManager : public Component {
public:
    const char* TypeName() const override { return "SlotsConfirmPanelManager"; }

    Text* questionText = nullptr;
    Button* refuseBtn = nullptr;
    Button* confirmBtn = nullptr;
    LoadPanelManager* loadMgr = nullptr;
    SlotsConfirmType panelType = SlotsConfirmType::SaveNew;
    int slotId = -1;
    bool alreadyClicked = false;

    void InitSlotsConfirmPanel(SlotsConfirmType _type, int _slotId);
    void OnRefuse();
    void OnConfirm();

private:
    void Close();
    bool bound = false;
};

class SlotsPanelManager : public Component {
public:
    const char* TypeName() const override { return "SlotsPanelManager"; }

    static constexpr float slotHeight = 140;
    LoadPanelManager* loadMgr = nullptr;
    Text* saveLeftText = nullptr;
    Object* slotScrollContent = nullptr;
    Object* qsSlotBtnPanel = nullptr;
    Button* loadSaveBtn = nullptr;
    Button* backBtn = nullptr;
    SlotsConfirmPanelManager* confirmPanelMgr = nullptr;
    std::vector<SlotButtonManager*> slotButtons;
    std::vector<std::vector<std::string>> allSlotDatas;
    int slotsMax = 0;
    int saveLeft = 0;
    int currentSelectedSlot = -1;
    SlotBtnType currentslotType = SlotBtnType::Qs;
    bool alreadyClicked = false;
    SlotPanelType panelType = SlotPanelType::Load;

    void InitSlotsPanel(const std::vector<int32_t>& _ints,
                        const std::vector<std::vector<std::string>>& _strings, SlotPanelType _type);
    void ResetStatus();
    void OnSlotSelected(SlotBtnType _type, int _id);
    void OnLoadSaveBtn();
    void OnBackBtn();

private:
    void Bind();
    bool bound = false;
};

}  // namespace fb
