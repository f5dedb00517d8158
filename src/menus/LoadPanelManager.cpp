/*
 * Runs the choice of a saved campaign, from the list by difficulty to its slots, along with the
 * panel that renames or deletes one. OpenLoadPanel is the entry: the game state decides between
 * the campaign list and the save slots. The list keeps the selected row and the campaign's real
 * id, and hands the id to the slots or to the service panel. After a rename, a deletion or a step
 * back, the service panel calls OpenLoadPanel again, which rebuilds the list and turns its input
 * back on. Each panel binds its children once, on first opening, and alreadyClicked keeps a second
 * press from starting another action.
 */
#include "menus/LoadPanelManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "menus/ButtonMenuCustomManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuManager.h"
#include "menus/SlotsPanelManager.h"
#include "platform/device/Log.h"
#include "platform/render/Fonts.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/ParticlesCameraManager.h"

namespace fb {

namespace {

// These three tables run in parallel: entry i of each stands for the same difficulty. kDiffNames
// is also indexed by the enum's own value, so the order here has to match the values of
// CampaignDifficulty.
constexpr CampaignDifficulty kDiffs[] = {CampaignDifficulty::Easy, CampaignDifficulty::Medium,
                                         CampaignDifficulty::Hard, CampaignDifficulty::Hell};
const char* kDiffNames[] = {"easy", "medium", "hard", "hell"};
const char* kTabNames[] = {"Tabs/TabEasy", "Tabs/TabMedium", "Tabs/TabHard", "Tabs/TabHell"};

// Without a language manager the key itself is returned, so a label shows its key instead of
// staying blank.
std::string Str(const std::string& _key) {
    auto* gc = GameControl::instance;
    return gc && gc->langMgr ? gc->langMgr->getString(_key) : _key;
}

Button* ButtonAt(Object* _root, const char* _path) {
    Object* o = _root->Find(_path);
    return o ? o->GetComponent<Button>() : nullptr;
}

void SetImageColor(Object* _o, Color _c) {
    if (auto* img = _o ? _o->GetComponent<Image>() : nullptr)
        img->SetColor(_c);
}

// Off, on and over looks of the list buttons.
constexpr Color kOff{0.16f, 0.13f, 0.10f, 0.95f};
constexpr Color kOn{0.42f, 0.33f, 0.16f, 1.f};
constexpr Color kOver{0.29f, 0.23f, 0.14f, 1.f};
constexpr Color kTabOn{0.55f, 0.42f, 0.18f, 1.f};

// The two effects go opposite ways: with a menu on top the blur is on and the particle camera off,
// and on closing they swap back.
void BlurAndParticles(bool _menuOver) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(_menuOver);
    if (gc->particlesCameraMgr)
        gc->particlesCameraMgr->SetPartcilesCameraActive(!_menuOver);
}

}  // namespace

// ---------------------------------------------------------------- load panel

void LoadPanelManager::Bind() {
    if (bound)
        return;
    bound = true;
    menuMgr = gameObject()->GetComponentInParent<MenuManager>();
    campaignPanelGo = gameObject()->Find("CampaignPanelContainer");
    slotsPanelGo = gameObject()->Find("SlotsPanelContainer");
    if (campaignPanelGo) {
        campMgr = campaignPanelGo->GetComponent<CampaignsPanelManager>();
        campRay = campaignPanelGo->GetComponent<InputReceiver>();
        if (campMgr)
            campMgr->loadMgr = this;
    }
    if (slotsPanelGo) {
        slotsMgr = slotsPanelGo->GetComponent<SlotsPanelManager>();
        slotsRay = slotsPanelGo->GetComponent<InputReceiver>();
        if (slotsMgr)
            slotsMgr->loadMgr = this;
    }
}

// Opens the campaign list from the menu, or the save slots when the state is NodeSave. It is also
// the way to refresh the list, since each pass through the menu branch rebuilds the buttons from
// GameControl's current data.
void LoadPanelManager::OpenLoadPanel(CampaignDifficulty _diff) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    campDiffToShow = _diff;
    // A difficulty without campaigns gives way to the first in kDiffs that has some: asked for
    // Hard, with campaigns just in Medium and Hell, it shows Medium. If none has any, the request
    // stands and the list comes up empty.
    if (gc->GetCampDataStringsByDiff(_diff).empty()) {
        for (auto d : kDiffs)
            if (gc->GotCampDataForDiff(d)) {
                campDiffToShow = d;
                break;
            }
    }
    // The child pointers used below are null until this has run.
    Bind();
    gameObject()->SetActive(true);
    if (gc->gameState == GameState::NodeSave) {
        if (campaignPanelGo)
            campaignPanelGo->SetActive(false);
        OpenSaveSlotsPanel();
        return;
    }
    if (gc->gameState != GameState::Menu)
        return;
    // Opening the rename or delete panel turned this input off; without this line the list would
    // come back deaf to clicks.
    if (campRay)
        campRay->SetInputEnabled(true);
    if (slotsPanelGo)
        slotsPanelGo->SetActive(false);
    if (campMgr)
        campMgr->InitCampaignPanel(campDiffToShow, gc->GetCampDataStringsByDiff(campDiffToShow));
    if (campaignPanelGo)
        campaignPanelGo->SetActive(true);
    if (menuMgr)
        menuMgr->SwitchPanel(gameObject());
    BlurAndParticles(true);
}

// The argument is the campaign's real id, not its row in the list. It is kept because
// SetCurrentSlotData later needs it together with the slot. When GameControl has no data, the
// slots panel gets two zeros and no slot texts.
void LoadPanelManager::OpenLoadSlotsPanel(int _campIndex) {
    auto* gc = GameControl::instance;
    selectedCampaignIndex = _campIndex;
    if (!gc || !slotsMgr)
        return;
    auto ints = gc->GetSlotsPanelDataInts(_campIndex);
    auto strings = gc->GetAllSlotsDataStrings(_campIndex);
    slotsMgr->InitSlotsPanel(ints.value_or(std::vector<int32_t>{0, 0}),
                             strings.value_or(std::vector<std::vector<std::string>>{}), SlotPanelType::Load);
}

// Works on the campaign being played, so it leaves selectedCampaignIndex as it was.
void LoadPanelManager::OpenSaveSlotsPanel() {
    auto* gc = GameControl::instance;
    if (!gc || !slotsMgr)
        return;
    auto ints = gc->GetCurrentCampSlotsPanelDataInts();
    auto strings = gc->GetCurrentCampSlotsDataStrings();
    slotsMgr->InitSlotsPanel(ints.value_or(std::vector<int32_t>{0, 0}),
                             strings.value_or(std::vector<std::vector<std::string>>{}), SlotPanelType::Save);
    if (slotsPanelGo)
        slotsPanelGo->SetAsLastSibling();
}

void LoadPanelManager::CloseCampPanel() {
    if (menuMgr) {
        menuMgr->PlayMenuClickClip();
        menuMgr->SwitchPanel(menuMgr->mainMenu);
        if (menuMgr->mainMenuMgr)
            menuMgr->mainMenuMgr->someBtnPressed = false;
    }
    gameObject()->SetActive(false);
    BlurAndParticles(false);
}

// Hides the list without touching its contents; OpenCampPanelbySlotPanel shows the same buttons
// and selection again, since neither goes through InitCampaignPanel.
void LoadPanelManager::CloseCampPanelbySlotPanel() {
    if (campaignPanelGo)
        campaignPanelGo->SetActive(false);
}

void LoadPanelManager::OpenCampPanelbySlotPanel() {
    if (campaignPanelGo)
        campaignPanelGo->SetActive(true);
}

// Saving and loading end differently. After a save the whole load panel goes down and the game
// returns to the Node state; after a load the campaign list is still in use, so its alreadyClicked
// is cleared and its buttons answer again.
void LoadPanelManager::OnCloseSlotsPanel(SlotPanelType _type) {
    if (slotsPanelGo)
        slotsPanelGo->SetActive(false);
    if (_type == SlotPanelType::Save) {
        gameObject()->SetActive(false);
        if (menuMgr && menuMgr->nodeBlackImgGo)
            menuMgr->nodeBlackImgGo->SetActive(false);
        if (auto* gc = GameControl::instance)
            gc->ChangeGameState(GameState::Node);
    } else if (campMgr) {
        campMgr->alreadyClicked = false;
    }
}

void LoadPanelManager::OnCloseSlotsConfirmPanel() {
    if (slotsRay)
        slotsRay->SetInputEnabled(true);
    if (slotsMgr)
        slotsMgr->ResetStatus();
}

// Joins the slot with the campaign id stored by OpenLoadSlotsPanel, so that call has to come
// first.
void LoadPanelManager::SetCurrentSlotData(int _slotIndex) {
    if (auto* gc = GameControl::instance)
        gc->SetCurrentSlotData(selectedCampaignIndex, _slotIndex);
}

// ---------------------------------------------------------------- campaign button

void CampaignButtonManager::SetText(const char* _child, const std::string& _t) {
    Object* o = gameObject()->Find(_child);
    if (auto* t = o ? o->GetComponent<Text>() : nullptr)
        t->SetText(_t);
}

std::string CampaignButtonManager::Name() const {
    Object* o = gameObject()->Find("Name");
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

// Fills one row from seven strings: name, icon name, maximum life, creation, last play, real id
// and the explorer mark. Each call adds a click handler, so it is meant to run once for each new
// button.
void CampaignButtonManager::InitCampaignButton(CampaignDifficulty _diff, CampaignsPanelManager* _panel,
                                               int _pos, const std::vector<std::string>& _s) {
    campaignPanelMgr = _panel;
    if (auto* b = gameObject()->GetComponent<Button>())
        b->onClick.Subscribe([this, _pos] { OnClick(_pos); });
    SetText("Diff", Str(std::string("camp_level_") + kDiffNames[static_cast<int>(_diff)]));
    // Index 6 is the highest one read below, so a shorter list is turned away before any element
    // is touched.
    if (_s.size() < 7) {
        Log::Error("CampaignButtonManager: a campaign has {} display strings, 7 expected", _s.size());
        return;
    }
    SetText("Name", _s[0]);
    const std::string icon = "Menu/Panels/CharIcons/" + _s[1];
    // The icon is replaced if its picture resolves; otherwise the one from the template stays.
    if (Object* o = gameObject()->Find("CharIcon"))
        if (auto* img = o->GetComponent<Image>(); img && ResourceStore::Resolve(icon, ResourceKind::Picture))
            img->SetSpritePath(icon);
    const bool explorer = _s[6] == "true";
    if (Object* e = gameObject()->Find("ExplorerIcon"))
        e->SetActive(explorer);
    // An explorer campaign shows the infinity sign in place of its maximum life.
    SetText("MaxLife", explorer ? "\u221e" : _s[2]);
    SetText("CreatedPrefix", Str("created_prefix"));
    SetText("Created", _s[3]);
    SetText("LastPlayedPrefix", Str("last_played_prefix"));
    SetText("LastPlayed", _s[4]);
    // std::stoi throws on text that does not start with a number and on one too large for an int;
    // both give -1. So "12" becomes 12 and an empty string becomes -1.
    try {
        realCampId = std::stoi(_s[5]);
    } catch (const std::exception&) {
        realCampId = -1;
    }
    SetUnselected();
}

// Clears the click mark as well as the colour, which lets the row be clicked again. SetSelected
// changes just the colour, and OnClick sets the mark.
void CampaignButtonManager::SetUnselected() {
    SetImageColor(gameObject(), kOff);
    btnClicked = false;
}

void CampaignButtonManager::SetOver() {
    SetImageColor(gameObject(), kOver);
}

void CampaignButtonManager::SetSelected() {
    SetImageColor(gameObject(), kOn);
}

// The pointer's looks leave a clicked campaign selected, and a list whose input is off untouched.
void CampaignButtonManager::OnPointerEnter(const PointerEvent&) {
    pointerOver = true;
    auto* b = gameObject()->GetComponent<Button>();
    if (!btnClicked && b && b->IsInteractable())
        SetOver();
}

void CampaignButtonManager::OnPointerExit(const PointerEvent&) {
    pointerOver = false;
    if (!btnClicked)
        SetImageColor(gameObject(), kOff);
}

void CampaignButtonManager::OnPointerDown(const PointerEvent&) {
    if (!btnClicked)
        SetOver();
}

// The release takes the look from where the pointer now is: still over the row it stays lit, and
// after sliding off it goes dark.
void CampaignButtonManager::OnPointerUp(const PointerEvent&) {
    if (!btnClicked)
        SetImageColor(gameObject(), pointerOver ? kOver : kOff);
}

// Clicking the selected row again does nothing. The row lights itself first, and the panel then
// clears the other ones.
void CampaignButtonManager::OnClick(int _pos) {
    if (btnClicked)
        return;
    btnClicked = true;
    SetSelected();
    if (campaignPanelMgr)
        campaignPanelMgr->OnCampaignSelected(_pos, realCampId);
}

// ---------------------------------------------------------------- campaign list

void CampaignsPanelManager::Bind() {
    if (bound)
        return;
    bound = true;
    for (int i = 0; i < 4; ++i) {
        diffButtons[i] = ButtonAt(gameObject(), kTabNames[i]);
        if (diffButtons[i])
            diffButtons[i]->onClick.Subscribe([this, i] { OnDiffTab(kDiffs[i]); });
    }
    campaignScrollContent = gameObject()->Find("List/Content");
    backBtn = ButtonAt(gameObject(), "BackBtn");
    modifyNameBtn = ButtonAt(gameObject(), "RenameBtn");
    deleteBtn = ButtonAt(gameObject(), "DeleteBtn");
    loadBtn = ButtonAt(gameObject(), "LoadBtn");
    if (backBtn)
        backBtn->onClick.Subscribe([this] {
            if (loadMgr)
                loadMgr->CloseCampPanel();
        });
    if (modifyNameBtn)
        modifyNameBtn->onClick.Subscribe([this] { OnModifyNameBtn(); });
    if (deleteBtn)
        deleteBtn->onClick.Subscribe([this] { OnDeleteBtn(); });
    if (loadBtn)
        loadBtn->onClick.Subscribe([this] { OnLoadBtn(); });
    // The service panel is a sibling of this list, not a child, so it is looked up from the
    // parent.
    if (Object* p = gameObject()->parent())
        if (Object* s = p->Find("CampServicePanel"))
            campServicePanel = s->GetComponent<CampServicePanelManager>();
}

// Rebuilds the list for one difficulty. The selection is dropped first, since a row number from
// the old list could point to another campaign in the new one.
void CampaignsPanelManager::InitCampaignPanel(CampaignDifficulty _diff,
                                              const std::vector<std::vector<std::string>>& _strings) {
    Bind();
    currentDiffVista = _diff;
    allCampDatas = _strings;
    alreadyClicked = false;
    currentSelectedCampaignSlot = -1;
    currentSelectedCampaignRealID = -1;
    // The objects are destroyed through the pointers before the vector is cleared; afterwards the
    // pointers must not be used.
    for (auto* b : campaignButtons) Object::Destroy(b->gameObject());
    campaignButtons.clear();
    // The only campaign cannot be deleted: the button says so by being off.
    if (deleteBtn && GameControl::instance)
        deleteBtn->interactable = GameControl::instance->GetCampCount() > 1;
    // Comes before the early return so that the tabs are right for an empty list too.
    ResetTabs();
    if (_strings.empty() || !campaignScrollContent)
        return;
    // The content is made as tall as its rows, five campaigns giving five times
    // campaignButtonHeight, and is scrolled back to the start so that a shorter list does not open
    // at the old offset.
    auto& r = campaignScrollContent->rect;
    r.SetSizeDelta({r.sizeDelta().x, static_cast<float>(_strings.size()) * campaignButtonHeight});
    r.SetAnchoredY(0);
    for (size_t i = 0; i < _strings.size(); ++i) {
        Object* go = Templates::Instantiate("CampaignButtonContainer", campaignScrollContent);
        auto* b = go ? go->GetComponent<CampaignButtonManager>() : nullptr;
        if (!b) {
            Log::Error("CampaignsPanelManager: the campaign button template cannot be made");
            continue;
        }
        b->InitCampaignButton(_diff, this, static_cast<int>(i), _strings[i]);
        campaignButtons.push_back(b);
    }
}

// A tab can be pressed if its difficulty has campaigns. The bright colour needs that and being the
// one on view, while MenuTabLook is told just whether the tab is the current one.
void CampaignsPanelManager::ResetTabs() {
    auto* gc = GameControl::instance;
    for (int i = 0; i < 4; ++i) {
        if (!diffButtons[i] || !gc)
            continue;
        const bool any = gc->GotCampDataForDiff(kDiffs[i]);
        diffButtons[i]->interactable = any;
        SetImageColor(diffButtons[i]->gameObject(), kDiffs[i] == currentDiffVista && any ? kTabOn : kOff);
        if (auto* look = diffButtons[i]->gameObject()->GetComponent<MenuTabLook>())
            look->SetCurrent(kDiffs[i] == currentDiffVista);
    }
}

// Keeps two numbers for one choice: the row, which tells whether anything is selected, and the
// real id, by which GameControl knows the campaign.
void CampaignsPanelManager::OnCampaignSelected(int _pos, int _realId) {
    currentSelectedCampaignSlot = _pos;
    currentSelectedCampaignRealID = _realId;
    for (size_t i = 0; i < campaignButtons.size(); ++i)
        if (static_cast<int>(i) != _pos)
            campaignButtons[i]->SetUnselected();
}

// Needs a selected row. The mark set here is lifted when the slots panel closes after a load, or
// when the list is rebuilt.
void CampaignsPanelManager::OnLoadBtn() {
    if (currentSelectedCampaignSlot < 0 || alreadyClicked || !loadMgr)
        return;
    alreadyClicked = true;
    loadMgr->OpenLoadSlotsPanel(currentSelectedCampaignRealID);
}

void CampaignsPanelManager::OnModifyNameBtn() {
    if (currentSelectedCampaignSlot < 0 || alreadyClicked || !campServicePanel)
        return;
    alreadyClicked = true;
    auto* gc = GameControl::instance;
    campServicePanel->OpenCampServicePanel(loadMgr, true, currentSelectedCampaignRealID,
                                           gc ? gc->GetCampNameByIndex(currentSelectedCampaignRealID) : "");
    // The list stays on screen behind the service panel, so its input is cut until OpenLoadPanel
    // restores it.
    if (loadMgr && loadMgr->campRay)
        loadMgr->campRay->SetInputEnabled(false);
}

// Checks the campaign count itself as well as relying on the button being off, so the last
// campaign survives whichever way this is called.
void CampaignsPanelManager::OnDeleteBtn() {
    auto* gc = GameControl::instance;
    if (!gc || gc->GetCampCount() <= 1 || currentSelectedCampaignSlot < 0 || alreadyClicked ||
        !campServicePanel)
        return;
    alreadyClicked = true;
    campServicePanel->OpenCampServicePanel(loadMgr, false, currentSelectedCampaignRealID, "");
    if (loadMgr && loadMgr->campRay)
        loadMgr->campRay->SetInputEnabled(false);
}

// Pressing the tab on view is ignored, which keeps the present selection. A difficulty without
// campaigns leaves the current list standing.
void CampaignsPanelManager::OnDiffTab(CampaignDifficulty _d) {
    auto* gc = GameControl::instance;
    if (!gc || _d == currentDiffVista)
        return;
    auto strings = gc->GetCampDataStringsByDiff(_d);
    if (strings.empty())
        return;
    InitCampaignPanel(_d, strings);
}

// ---------------------------------------------------------------- service panel

void CampServicePanelManager::Bind() {
    if (bound)
        return;
    bound = true;
    renameText = gameObject()->Find("RenameText");
    deleteText = gameObject()->Find("DeleteText");
    if (Object* f = gameObject()->Find("RenameField"))
        renameInputField = f->GetComponent<InputField>();
    if (Object* m = gameObject()->Find("Message"))
        messageText = m->GetComponent<Text>();
    backBtn = ButtonAt(gameObject(), "BackBtn");
    confirmBtn = ButtonAt(gameObject(), "ConfirmBtn");
    if (backBtn)
        backBtn->onClick.Subscribe([this] { OnBackBtn(); });
    if (confirmBtn)
        confirmBtn->onClick.Subscribe([this] { OnConfirmBtn(); });
    // When editing ends, the selection moves to the confirm button, so the player can go on from
    // the keyboard.
    if (renameInputField)
        renameInputField->onEndEdit.Subscribe([this](const std::string&) {
            if (auto* es = EventSystem::Current(); es && confirmBtn)
                es->SetSelectedGameObject(confirmBtn->gameObject());
        });
}

// One panel serves both jobs: _rename shows the field with the present name, otherwise the
// deletion text appears. It also clears the last refusal and the click mark left by an earlier
// use.
void CampServicePanelManager::OpenCampServicePanel(LoadPanelManager* _load, bool _rename, int _campId,
                                                   const std::string& _name) {
    loadMgr = _load;
    Bind();
    campId = _campId;
    isRename = _rename;
    alreadyClicked = false;
    // Despite its name this is kept for a rename too, as OnBackBtn and OnConfirmBtn use it to
    // reopen the list at the same difficulty.
    if (auto* gc = GameControl::instance)
        diffOfCampDeleted = gc->GetCampDiffFromCampIndex(_campId);
    if (renameText)
        renameText->SetActive(_rename);
    if (deleteText)
        deleteText->SetActive(!_rename);
    if (renameInputField) {
        renameInputField->gameObject()->SetActive(_rename);
        renameInputField->SetTextWithoutNotify(_name);
    }
    if (messageText)
        messageText->SetText("");
    gameObject()->SetActive(true);
}

// Going back passes through OpenLoadPanel because that turns the list's input on again and clears
// its alreadyClicked.
void CampServicePanelManager::OnBackBtn() {
    if (loadMgr)
        loadMgr->OpenLoadPanel(diffOfCampDeleted);
    gameObject()->SetActive(false);
}

// Returns the key of the message that explains the refusal, or an empty string if the name is
// accepted. An empty name gives camp_rename_empty, and one of just spaces or tabs gives
// camp_rename_spaces.
std::string CampServicePanelManager::RefusalOf(const std::string& _name, int _limit) {
    if (_name.find_first_not_of(" \t") == std::string::npos)
        return _name.empty() ? "camp_rename_empty" : "camp_rename_spaces";
    // The length is taken with utf8::Count and not size(), because an accented letter takes two or
    // more bytes in UTF-8. A limit of zero or less switches the test off.
    if (_limit > 0 && static_cast<int>(utf8::Count(_name)) > _limit)
        return "camp_rename_long";
    // The names are drawn with the interface font: a character it has no glyph for would show as
    // nothing in every list.
    auto font = OpenFontMetrics("fonts/Interface", FontStyle::Normal, 40);
    // The loop has no step of its own: utf8::Next moves i past the character it reads. Control
    // characters are refused, so a tab between two letters fails here although the first test lets
    // it through. U+FFFD, the replacement character, fails as well. If the font cannot be opened,
    // the glyph test is skipped and the others still apply.
    for (size_t i = 0; i < _name.size();) {
        char32_t c = utf8::Next(_name, i);
        if (c < 0x20 || c == 0x7f || c == 0xFFFD || (font && c != ' ' && !font->HasGlyph(c)))
            return "camp_rename_chars";
    }
    return "";
}

void CampServicePanelManager::OnConfirmBtn() {
    auto* gc = GameControl::instance;
    if (alreadyClicked || !gc)
        return;
    // Read while the campaign still exists, because after the deletion its id could no longer be
    // relied on to give the difficulty.
    diffOfCampDeleted = gc->GetCampDiffFromCampIndex(campId);
    if (isRename) {
        const std::string name = renameInputField ? renameInputField->text() : std::string();
        const std::string refusal = RefusalOf(name, nameCharLimit);
        if (!refusal.empty()) {
            // Refused: the panel stays open with the reason, the name as it was on disk.
            Log::Info("CampServicePanelManager: the name \"{}\" is refused ({})", name, refusal);
            if (messageText)
                messageText->SetText(Str(refusal));
            return;
        }
        // Set after the name has been accepted, so a refused name can be corrected and confirmed
        // again.
        alreadyClicked = true;
        // The rename comes before the list is reopened, since the rebuilt buttons take their names
        // from GameControl.
        gc->RenameCamp(campId, name);
        if (loadMgr)
            loadMgr->OpenLoadPanel(diffOfCampDeleted);
        gameObject()->SetActive(false);
        return;
    }
    // Marked before the routine starts: it lasts over several frames, and a second press during
    // them would start another deletion.
    alreadyClicked = true;
    StartRoutine(DeleteSequence());
}

// Deletes the campaign, waits for the count of its difficulty to change and then shows the list
// again. OnConfirmBtn has already made sure that GameControl exists.
Routine CampServicePanelManager::DeleteSequence() {
    auto* gc = GameControl::instance;
    const size_t before = gc->GetCampDataStringsByDiff(diffOfCampDeleted).size();
    gc->DeleteCamp(campId);
    int frames = 0;
    // A deletion that could not be recorded leaves the count as it was: the list is shown again as
    // it stands after a short wait instead of waiting for ever.
    while (gc->GetCampDataStringsByDiff(diffOfCampDeleted).size() == before && frames++ < 30)
        co_await NextFrame();
    // Zero means the count had changed at the first look; one frame is waited all the same, so the
    // list is not rebuilt within the frame of the click.
    if (frames == 0)
        co_await NextFrame();
    // If that was the last campaign of its difficulty, OpenLoadPanel moves on to the first
    // difficulty that still has one.
    if (loadMgr)
        loadMgr->OpenLoadPanel(diffOfCampDeleted);
    gameObject()->SetActive(false);
}

}  // namespace fb
