/*
 * Shows the campaign's save slots as a list of buttons and acts on the one the player picks,
 * either loading it or asking to save into it. InitSlotsPanel rebuilds the rows from the data it
 * is given; a clicked row reports to OnSlotSelected, which remembers the choice and releases the
 * other rows. OnLoadSaveBtn then reads that choice: load mode makes the slot current and enters
 * its node, while save mode opens the question panel, whose OnConfirm does the saving. Flags in
 * the panels and rows block repeated clicks until the list is reset or the question is asked
 * again.
 */
#include "menus/SlotsPanelManager.h"

#include "core/GameControl.h"
#include "core/KEZUtility.h"
#include "core/LangManager.h"
#include "core/LangSetter.h"
#include "core/NodeManager.h"
#include "menus/MenuManager.h"
#include "platform/device/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeControlsManager.h"

namespace fb {

namespace {

// Falls back to the key itself when there is no game control or language manager, so a label then
// shows its key and not an empty text.
std::string Str(const std::string& _key) {
    auto* gc = GameControl::instance;
    return gc && gc->langMgr ? gc->langMgr->getString(_key) : _key;
}

// Gives null both when the child is not found and when it has no Button, so callers test the
// result once. _root itself must not be null.
Button* ButtonAt(Object* _root, const char* _path) {
    Object* o = _root->Find(_path);
    return o ? o->GetComponent<Button>() : nullptr;
}

Text* TextAt(Object* _root, const char* _path) {
    Object* o = _root->Find(_path);
    return o ? o->GetComponent<Text>() : nullptr;
}

// Row backgrounds by state, with a dimmer set for the free places: an over row, for example, has a
// red part of 0.29 when used and 0.20 when free.
constexpr Color kOff{0.16f, 0.13f, 0.10f, 0.95f};
constexpr Color kOn{0.42f, 0.33f, 0.16f, 1.f};
constexpr Color kEmptyOff{0.10f, 0.09f, 0.08f, 0.85f};
constexpr Color kEmptyOn{0.30f, 0.26f, 0.18f, 1.f};
constexpr Color kOver{0.29f, 0.23f, 0.14f, 1.f};
constexpr Color kEmptyOver{0.20f, 0.17f, 0.13f, 0.95f};

}  // namespace

// ---------------------------------------------------------------- slot button

void SlotButtonManager::InitSlotButton(SlotBtnType _t, SlotsPanelManager* _list, int _id,
                                       const std::vector<std::string>& _s) {
    // The type must be set before the first SetUnselected below, because Look picks the row's
    // colours from it.
    btnType = _t;
    slotPanelMgr = _list;
    id = _id;
    if (auto* b = gameObject()->GetComponent<Button>())
        b->onClick.Subscribe([this] { OnClick(); });
    Text* name = TextAt(gameObject(), "Name");
    // Holds just the texts that change colour with the selection: the name and the two last-played
    // texts. The lives texts are left out and keep their colour.
    textImages.clear();
    if (name)
        textImages.push_back(name);
    // A free place has no saved data and leaves before the check of the string count; the panel
    // passes it an empty list.
    if (_t == SlotBtnType::Empty) {
        if (name)
            name->SetText(Str("slot_empty"));
        SetUnselected();
        return;
    }
    if (name)
        name->SetText(_t == SlotBtnType::Qs ? Str("player_data_quick_save")
                                            : Str("slot_text") + " " + std::to_string(_id));
    // The five strings are, by index: 0 the character icon's name, 1 the lives, 2 the time last
    // played, 3 the last node, 4 "true" for endless lives. With fewer, the row keeps its name and
    // look but lastNodeVisited is not filled in.
    if (_s.size() < 5) {
        Log::Error("SlotButtonManager: a slot has {} display strings, 5 expected", _s.size());
        SetUnselected();
        return;
    }
    const std::string icon = "Menu/Panels/CharIcons/" + _s[0];
    // The path is set only if it resolves to a picture; otherwise the template's own image stays.
    if (Object* o = gameObject()->Find("CharIcon"))
        if (auto* img = o->GetComponent<Image>(); img && ResourceStore::Resolve(icon, ResourceKind::Picture))
            img->SetSpritePath(icon);
    if (Text* t = TextAt(gameObject(), "LifesPrefix"))
        t->SetText(Str("lifes_text"));
    if (Text* t = TextAt(gameObject(), "LifesValue"))
        t->SetText(_s[4] == "true" ? "\u221e" : _s[1]);
    Text* prefix = TextAt(gameObject(), "LastPlayedPrefix");
    Text* time = TextAt(gameObject(), "LastPlayed");
    if (prefix) {
        prefix->SetText(Str("last_played_prefix"));
        textImages.push_back(prefix);
    }
    if (time) {
        time->SetText(_s[2]);
        textImages.push_back(time);
    }
    // Read back by the panel's OnLoadSaveBtn to know where to continue. It may be empty.
    lastNodeVisited = _s[3];
    SetUnselected();
}

// Changes colours only and never btnClicked, so a look can be applied without altering whether the
// row takes clicks. The over look changes the background but leaves the texts in the unselected
// colour.
void SlotButtonManager::Look(Looks _look) {
    const bool empty = btnType == SlotBtnType::Empty;
    const Color off = empty ? kEmptyOff : kOff, over = empty ? kEmptyOver : kOver,
                on = empty ? kEmptyOn : kOn;
    if (auto* img = gameObject()->GetComponent<Image>())
        img->SetColor(_look == Looks::Selected ? on : _look == Looks::Over ? over : off);
    for (auto* t : textImages) t->SetColor(_look == Looks::Selected ? selectedColor : unselectedColor);
}

// Also makes the row clickable again, since OnClick ignores a row whose btnClicked is set. This is
// how the panel releases the rows that lost the selection.
void SlotButtonManager::SetUnselected() {
    Look(Looks::Unselected);
    btnClicked = false;
}

void SlotButtonManager::SetSelected() {
    Look(Looks::Selected);
}

// A clicked slot stays selected under the pointer; the quick save while saving (its button off)
// and a list whose input is off show no over look.
bool SlotButtonManager::Reacts() const {
    auto* b = gameObject()->GetComponent<Button>();
    return !btnClicked && b && b->IsInteractable();
}

void SlotButtonManager::OnPointerEnter(const PointerEvent&) {
    pointerOver = true;
    if (Reacts())
        Look(Looks::Over);
}

// Reacts is not asked here: a row whose button was switched off while under the pointer must still
// lose its over look.
void SlotButtonManager::OnPointerExit(const PointerEvent&) {
    pointerOver = false;
    if (!btnClicked)
        Look(Looks::Unselected);
}

void SlotButtonManager::OnPointerDown(const PointerEvent&) {
    if (Reacts())
        Look(Looks::Over);
}

// A press released outside the row ends unselected, because OnPointerExit has already cleared
// pointerOver.
void SlotButtonManager::OnPointerUp(const PointerEvent&) {
    if (!btnClicked)
        Look(pointerOver && Reacts() ? Looks::Over : Looks::Unselected);
}

void SlotButtonManager::OnClick() {
    if (btnClicked || !slotPanelMgr)
        return;
    // Set before the panel is told, so further clicks on the chosen row do nothing until
    // SetUnselected runs.
    btnClicked = true;
    SetSelected();
    // In save mode the quick save reports -1, which OnLoadSaveBtn refuses as no choice. In load
    // mode it reports its real id, 0, and can be loaded.
    const bool saveQs = slotPanelMgr->panelType == SlotPanelType::Save && btnType == SlotBtnType::Qs;
    slotPanelMgr->OnSlotSelected(btnType, saveQs ? -1 : id);
}

// ---------------------------------------------------------------- slot list

void SlotsPanelManager::Bind() {
    // Runs its body once: a second pass would subscribe the button handlers again and one click
    // would run them twice.
    if (bound)
        return;
    bound = true;
    saveLeftText = TextAt(gameObject(), "SavesLeft");
    slotScrollContent = gameObject()->Find("List/Content");
    qsSlotBtnPanel = gameObject()->Find("QsHolder");
    loadSaveBtn = ButtonAt(gameObject(), "LoadSaveBtn");
    backBtn = ButtonAt(gameObject(), "BackBtn");
    if (loadSaveBtn)
        loadSaveBtn->onClick.Subscribe([this] { OnLoadSaveBtn(); });
    if (backBtn)
        backBtn->onClick.Subscribe([this] { OnBackBtn(); });
    // The question panel is looked up under the parent, beside this list, and not among the list's
    // own children.
    if (Object* p = gameObject()->parent())
        if (Object* c = p->Find("SlotsConfirmPanel"))
            confirmPanelMgr = c->GetComponent<SlotsConfirmPanelManager>();
}

void SlotsPanelManager::InitSlotsPanel(const std::vector<int32_t>& _ints,
                                       const std::vector<std::vector<std::string>>& _strings,
                                       SlotPanelType _type) {
    // Comes first because everything below uses the children that Bind looks up.
    Bind();
    auto* gc = GameControl::instance;
    if (qsSlotBtnPanel)
        for (auto& c : qsSlotBtnPanel->children()) Object::Destroy(c.get());
    panelType = _type;
    // _ints carries the total of slots and then the saves left; a missing entry counts as 0.
    slotsMax = _ints.size() > 0 ? _ints[0] : 0;
    saveLeft = _ints.size() > 1 ? _ints[1] : 0;
    allSlotDatas = _strings;
    if (Object* label = gameObject()->Find("LoadSaveBtn/Text"))
        if (auto* l = label->GetComponent<LangSetter>())
            l->SetTextKeyName(_type == SlotPanelType::Save ? "slots_save_btn" : "slots_load_btn");
    // Loading is always offered. Saving is offered only if the current node has not been saved
    // already; with no node it stays on.
    if (loadSaveBtn) {
        auto* node = gc ? gc->nodeMgr.get() : nullptr;
        loadSaveBtn->interactable = _type == SlotPanelType::Load || !(node && node->alreadySaved);
    }
    // The saved and free rows live in the scrolling content, which the clearing of the quick save
    // holder above does not reach. A row already marked destroyed is passed over.
    for (auto* b : slotButtons)
        if (b->gameObject() && !b->gameObject()->IsDestroyed())
            Object::Destroy(b->gameObject());
    slotButtons.clear();
    // With no strings, or without either holder, the old rows are gone and the method ends before
    // showing the panel or resetting the choice.
    if (_strings.empty() || !slotScrollContent || !qsSlotBtnPanel)
        return;
    auto& r = slotScrollContent->rect;
    // Room for all slots of the campaign, whether used or not: 10 slots give 10 * 140 = 1400. The
    // quick save sits in its own holder and takes no part in this.
    r.SetSizeDelta({r.sizeDelta().x, static_cast<float>(slotsMax) * slotHeight});
    r.SetAnchoredY(0);
    // Entry 0 is the working slot and goes to the holder on top; entry i becomes the saved slot
    // with id i.
    for (size_t i = 0; i < _strings.size(); ++i) {
        Object* go =
            Templates::Instantiate("SlotButtonContainer", i == 0 ? qsSlotBtnPanel : slotScrollContent);
        auto* b = go ? go->GetComponent<SlotButtonManager>() : nullptr;
        if (!b) {
            Log::Error("SlotsPanelManager: the slot button template cannot be made");
            // A row that cannot be made is skipped, so a position in slotButtons need not equal
            // the slot's id. Lookups therefore compare ids.
            continue;
        }
        // Anchors in opposite corners with no size difference make the quick save row fill its
        // holder.
        if (i == 0) {
            go->rect.SetAnchorMin({0, 0});
            go->rect.SetAnchorMax({1, 1});
            go->rect.SetSizeDelta({0, 0});
            go->rect.SetAnchoredPosition({0, 0});
            go->rect.SetLocalScale({1, 1, 1});
        }
        b->InitSlotButton(i == 0 ? SlotBtnType::Qs : SlotBtnType::Used, this, static_cast<int>(i),
                          _strings[i]);
        slotButtons.push_back(b);
    }
    const int n = static_cast<int>(_strings.size());
    if (_type == SlotPanelType::Save) {
        // The working slot is what a save copies: it is shown, not chosen.
        if (!slotButtons.empty() && slotButtons[0]->btnType == SlotBtnType::Qs)
            if (auto* b = slotButtons[0]->gameObject()->GetComponent<Button>())
                b->interactable = false;
        // n counts the working slot, so n - 1 places are taken and slotsMax - n + 1 are free. With
        // 10 slots and n = 4, seven rows get ids 4 to 10; with n = 11 none is made.
        for (int k = 0; slotsMax >= n && k < slotsMax - n + 1; ++k) {
            Object* go = Templates::Instantiate("SlotButtonContainerEmpty", slotScrollContent);
            auto* b = go ? go->GetComponent<SlotButtonManager>() : nullptr;
            if (!b)
                continue;
            b->InitSlotButton(SlotBtnType::Empty, this, n + k, {});
            slotButtons.push_back(b);
        }
    }
    if (saveLeftText)
        saveLeftText->SetText(std::to_string(saveLeft));
    gameObject()->SetActive(true);
    if (loadMgr)
        loadMgr->CloseCampPanelbySlotPanel();
    // Runs after the rows exist, so each one starts unselected and no earlier choice survives the
    // rebuild.
    ResetStatus();
}

void SlotsPanelManager::ResetStatus() {
    alreadyClicked = false;
    currentSelectedSlot = -1;
    for (auto* b : slotButtons) b->SetUnselected();
}

// Keeps the chosen row and releases the rest. For -1 the quick save is matched by type, as its own
// id is 0; otherwise both id and type must agree.
void SlotsPanelManager::OnSlotSelected(SlotBtnType _type, int _id) {
    currentslotType = _type;
    currentSelectedSlot = _id;
    for (auto* b : slotButtons) {
        if (_id == -1 ? b->btnType == SlotBtnType::Qs : b->id == _id && b->btnType == _type)
            continue;
        b->SetUnselected();
    }
}

void SlotsPanelManager::OnLoadSaveBtn() {
    auto* gc = GameControl::instance;
    if (!gc || currentSelectedSlot < 0 || alreadyClicked)
        return;
    // Tested again here so that the handler refuses a node already saved even if it is called
    // while the button is off.
    if (loadSaveBtn && !loadSaveBtn->interactable)
        return;
    if (panelType == SlotPanelType::Save) {
        if (currentslotType == SlotBtnType::Qs)
            return;
        // Stays set while the question is open and is cleared by ResetStatus.
        alreadyClicked = true;
        if (confirmPanelMgr) {
            if (currentslotType == SlotBtnType::Used)
                confirmPanelMgr->InitSlotsConfirmPanel(SlotsConfirmType::OverWrite, currentSelectedSlot);
            else
                confirmPanelMgr->InitSlotsConfirmPanel(SlotsConfirmType::SaveNew, -1);
        }
        // Takes input from the list while the question is open, so the choice cannot change under
        // it.
        if (loadMgr && loadMgr->slotsRay)
            loadMgr->slotsRay->SetInputEnabled(false);
        return;
    }
    alreadyClicked = true;
    std::string node;
    for (auto* b : slotButtons)
        if (b->id == currentSelectedSlot && b->btnType != SlotBtnType::Empty)
            node = b->lastNodeVisited;
    if (loadMgr)
        loadMgr->SetCurrentSlotData(currentSelectedSlot);
    MenuManager* menu = loadMgr ? loadMgr->menuMgr : nullptr;
    if (menu)
        menu->FadeOutMusicAudio();
    // A slot that has recorded no node yet is still at its character's start.
    if (node.empty())
        node = gc->GetCurrentSlotLastVisitedNode();
    if (node.empty())
        node = KEZUtility::GetPgStartingNode(gc->GetCurrentPg());
    currentSelectedSlot = -1;
    if (menu)
        menu->SwitchPanel(menu->mainMenu);
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(false);
    gameObject()->SetActive(false);
    if (loadMgr)
        loadMgr->gameObject()->SetActive(false);
    // Called last, once the menu is back on its main panel and the blur and both slot panels are
    // hidden.
    gc->LoadNodeSceneFromMenu(node, false);
}

void SlotsPanelManager::OnBackBtn() {
    currentSelectedSlot = -1;
    if (!loadMgr)
        return;
    loadMgr->OnCloseSlotsPanel(panelType);
    // Only load mode reopens the camp panel; leaving save mode does not.
    if (panelType == SlotPanelType::Load)
        loadMgr->OpenCampPanelbySlotPanel();
}

// ---------------------------------------------------------------- question panel

void SlotsConfirmPanelManager::InitSlotsConfirmPanel(SlotsConfirmType _type, int _slotId) {
    // The children are looked up and the buttons subscribed on the first question only; later
    // questions change just the text and the target.
    if (!bound) {
        bound = true;
        if (Object* p = gameObject()->parent())
            loadMgr = p->GetComponent<LoadPanelManager>();
        questionText = TextAt(gameObject(), "Question");
        refuseBtn = ButtonAt(gameObject(), "RefuseBtn");
        confirmBtn = ButtonAt(gameObject(), "ConfirmBtn");
        if (refuseBtn)
            refuseBtn->onClick.Subscribe([this] { OnRefuse(); });
        if (confirmBtn)
            confirmBtn->onClick.Subscribe([this] { OnConfirm(); });
    }
    panelType = _type;
    slotId = _slotId;
    if (questionText)
        questionText->SetText(_type == SlotsConfirmType::OverWrite
                                  ? Str("slot_question_overwrite") + " " + std::to_string(_slotId) + "?"
                                  : Str("slot_question_new"));
    // Lets the new question be answered. Refuse and confirm share this flag, so each question
    // takes a single answer.
    alreadyClicked = false;
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
}

void SlotsConfirmPanelManager::OnRefuse() {
    if (alreadyClicked)
        return;
    alreadyClicked = true;
    Close();
}

void SlotsConfirmPanelManager::OnConfirm() {
    auto* gc = GameControl::instance;
    // Without game control nothing is saved and the flag stays clear, so the player can still
    // refuse.
    if (alreadyClicked || !gc)
        return;
    alreadyClicked = true;
    // The saves left, the node counter and the node's saved mark are all updated before the slot
    // is written.
    gc->DecrementSavesLeft();
    gc->ResetNodesLeftForSave();
    if (auto* node = gc->nodeMgr.get()) {
        if (node->nodeCtrlsMgr)
            node->nodeCtrlsMgr->SetSaveBtnInteractable(false);
        node->SetAlreadySaved();
    }
    if (panelType == SlotsConfirmType::OverWrite)
        gc->OverwriteSlot(slotId);
    else
        gc->CreateNewSlot();
    // The load panel is opened again before the question closes.
    if (gc->menuMgr)
        gc->menuMgr->OpenLoadPanel();
    Close();
}

void SlotsConfirmPanelManager::Close() {
    // The load panel is told before this object is hidden.
    if (loadMgr)
        loadMgr->OnCloseSlotsConfirmPanel();
    gameObject()->SetActive(false);
}

}  // namespace fb
