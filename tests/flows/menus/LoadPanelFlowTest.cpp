#include <gtest/gtest.h>

#include <filesystem>

#include "../game/GameHarness.h"
#include "core/LangManager.h"
#include "core/NodeManager.h"
#include "menus/LoadPanelManager.h"
#include "menus/MenuManager.h"
#include "menus/SlotsPanelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "playerdata/PlayerDataManager.h"

namespace fb {
namespace {
using testing::GameHarness;

const std::string kMenu = "Canvas/MenuContainer/";
const std::string kMain = kMenu + "MainMenu/Buttons/";
const std::string kLang = kMenu + "LangPanel/ContainerPanel/";
const std::string kLoad = kMenu + "LoadPanel/";
const std::string kCamp = kLoad + "CampaignPanelContainer/";
const std::string kServ = kLoad + "CampServicePanel/";
const std::string kSlots = kLoad + "SlotsPanelContainer/";
const std::string kAsk = kLoad + "SlotsConfirmPanel/";

using LoadPanel = ::testing::Test;

bool Active(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    return o && o->activeInHierarchy();
}
std::string TextOf(Object* _root, const std::string& _child) {
    Object* o = _root ? _root->Find(_child) : nullptr;
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
}
std::string TextAt(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
}
LoadPanelManager& Load() {
    return *Object::FindGlobal(kMenu + "LoadPanel")->GetComponent<LoadPanelManager>();
}
CampaignsPanelManager& Camps() {
    return *Load().campMgr;
}
SlotsPanelManager& Slots() {
    return *Object::FindGlobal(kMenu + "LoadPanel/SlotsPanelContainer")->GetComponent<SlotsPanelManager>();
}
bool ClickObj(Object* _o) {
    EventSystem* es = EventSystem::Current();
    return _o && _o->activeInHierarchy() && es && es->Click(_o);
}
std::vector<std::string> ListedNames() {
    std::vector<std::string> out;
    for (auto* b : Camps().campaignButtons) out.push_back(b->Name());
    return out;
}

void LeaveUpdatingPanel(GameHarness& _h) {
    for (int i = 0; i < 600 && Active(kMenu + "UpdatingPanel"); ++i) _h.Frames(1);
    ASSERT_EQ(_h.gc().gameState, GameState::Menu);
}

// Boots (a first start leaves the language panel as it is) to the main menu.
void Boot(GameHarness& _h) {
    ASSERT_TRUE(_h.BootToMenu());
    _h.Frames(2);
    if (Active(kLang + "ExitButton")) {
        ASSERT_TRUE(_h.Click(kLang + "ExitButton"));
        _h.Frames(2);
    }
    LeaveUpdatingPanel(_h);
}

void OpenFromMainMenu(GameHarness& _h) {
    _h.gc().ChangeGameState(GameState::Menu);
    _h.Frames(1);
    ASSERT_TRUE(_h.Click(kMain + "ButtonLoad"));
    _h.Frames(1);
    ASSERT_TRUE(Active(kCamp + "List"));
}

// Selects the listed campaign at _pos and presses one of the list's buttons.
void Press(GameHarness& _h, int _pos, const std::string& _btn) {
    ASSERT_LT(_pos, static_cast<int>(Camps().campaignButtons.size()));
    ASSERT_TRUE(ClickObj(Camps().campaignButtons[_pos]->gameObject()));
    ASSERT_TRUE(_h.Click(kCamp + _btn));
    _h.Frames(1);
}

TEST_F(LoadPanel, ListsTheCampaignsOfOneDifficultyWithTheirStringsInBothLanguages) {
    GameHarness h("load_list");
    Boot(h);
    auto& gc = h.gc();
    gc.CreateNewCampaing("wanderer", "SORYAL", CampaignDifficulty::Easy, true);
    for (const char* n : {"h1", "h2", "h3"})
        gc.CreateNewCampaing(n, "FERRIK", CampaignDifficulty::Hard, false);
    OpenFromMainMenu(h);

    // The current campaign's difficulty first; its three campaigns, 140 units each.
    EXPECT_EQ(Camps().currentDiffVista, CampaignDifficulty::Hard);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"h1", "h2", "h3"}));
    EXPECT_FLOAT_EQ(Camps().campaignScrollContent->rect.sizeDelta().y, 420);
    Object* first = Camps().campaignButtons[0]->gameObject();
    EXPECT_EQ(TextOf(first, "Diff"), "Hero");
    EXPECT_EQ(TextOf(first, "MaxLife"), "3");
    EXPECT_EQ(TextOf(first, "CreatedPrefix"), "Created:");
    EXPECT_EQ(TextOf(first, "Created"), gc.GetCampDataStringsByDiff(CampaignDifficulty::Hard)[0][3]);
    EXPECT_FALSE(first->Find("ExplorerIcon")->activeSelf());
    // Tabs: only the difficulties with a campaign take a press.
    EXPECT_TRUE(Object::FindGlobal(kCamp + "Tabs/TabEasy")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Object::FindGlobal(kCamp + "Tabs/TabMedium")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Object::FindGlobal(kCamp + "Tabs/TabHell")->GetComponent<Button>()->interactable);

    ASSERT_TRUE(h.Click(kCamp + "Tabs/TabEasy"));
    h.Frames(1);
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"wanderer"}));
    Object* explorer = Camps().campaignButtons[0]->gameObject();
    EXPECT_EQ(TextOf(explorer, "MaxLife"), "\u221e");
    EXPECT_TRUE(explorer->Find("ExplorerIcon")->activeSelf());
    EXPECT_EQ(TextOf(explorer, "Diff"), "Citizen");

    // In Italian, the same list in Italian, dates written the Italian way by the player data.
    ASSERT_TRUE(h.Click(kCamp + "BackBtn"));
    h.Frames(1);
    EXPECT_FALSE(Active(kMenu + "LoadPanel"));
    gc.OnChangeLangRequest(CurrentLang::ita);
    h.Frames(2);
    OpenFromMainMenu(h);
    first = Camps().campaignButtons[0]->gameObject();
    EXPECT_EQ(TextOf(first, "Diff"), "Eroe");
    EXPECT_EQ(TextOf(first, "LastPlayedPrefix"), gc.langMgr->getString("last_played_prefix"));
    EXPECT_NE(TextOf(first, "LastPlayedPrefix"), "Last played:");
    EXPECT_EQ(TextOf(first, "LastPlayed"), gc.GetCampDataStringsByDiff(CampaignDifficulty::Hard)[0][4]);
    EXPECT_EQ(TextAt(kCamp + "Title"), "Campagne");
}

TEST_F(LoadPanel, RenameKeepsAValidNameAndRefusesEachBadOneWithAMessage) {
    const std::string tooLong(25, 'a');
    struct Case {
        std::string name;
        std::string refusal;  // "" for a valid name
    };
    const Case cases[] = {
        {"", "camp_rename_empty"},
        {"   ", "camp_rename_spaces"},
        {tooLong, "camp_rename_long"},
        {"tab\there", "camp_rename_chars"},
        {"\xF0\x9F\x90\x89 dragon", "camp_rename_chars"},  // an emoji the interface font has no glyph for
        {"\xFF\xFE", "camp_rename_chars"},                 // not UTF-8
        {"Città d'Oro", ""},
    };
    {
        GameHarness h("load_rename");
        Boot(h);
        h.gc().CreateNewCampaing("old", "SORYAL", CampaignDifficulty::Medium, false);
        OpenFromMainMenu(h);
        Press(h, 0, "RenameBtn");
        ASSERT_TRUE(Active(kServ + "RenameField"));
        EXPECT_FALSE(Active(kServ + "DeleteText"));
        auto* field = Object::FindGlobal(kServ + "RenameField")->GetComponent<InputField>();
        EXPECT_EQ(field->text(), "old");
        for (const auto& c : cases) {
            if (!c.refusal.empty()) {
                field->SetText(c.name);
                ASSERT_TRUE(h.Click(kServ + "ConfirmBtn"));
                h.Frames(1);
                EXPECT_TRUE(Active(kServ + "Message")) << c.refusal;
                EXPECT_EQ(TextAt(kServ + "Message"), h.gc().langMgr->getString(c.refusal)) << c.refusal;
                EXPECT_NE(TextAt(kServ + "Message"), "");
                EXPECT_EQ(h.gc().GetCampNameByIndex(0), "old") << c.refusal;
            }
        }
        field->SetText("Città d'Oro");
        ASSERT_TRUE(h.Click(kServ + "ConfirmBtn"));
        h.Frames(1);
        EXPECT_FALSE(Active(kServ));
        EXPECT_EQ(Camps().currentDiffVista, CampaignDifficulty::Medium);
        EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Città d'Oro"}));
    }
    // What is on disk: the valid name only.
    GameHarness again("load_rename", false);
    Boot(again);
    EXPECT_EQ(again.gc().GetCampNameByIndex(0), "Città d'Oro");
}

TEST_F(LoadPanel, DeleteAsksFirstAndNeverLeavesTheListOnAMissingCampaign) {
    GameHarness h("load_delete");
    Boot(h);
    auto& gc = h.gc();
    gc.CreateNewCampaing("a", "SORYAL", CampaignDifficulty::Easy, false);
    gc.CreateNewCampaing("b", "SORYAL", CampaignDifficulty::Easy, false);
    gc.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Hard, false);  // the current one
    const auto file = [&](int _k) {
        return std::filesystem::exists(h.dataDir.string() + PlayerDataManager::CampaignFilePath(_k));
    };
    ASSERT_TRUE(file(2));
    OpenFromMainMenu(h);
    ASSERT_EQ(Camps().currentDiffVista, CampaignDifficulty::Hard);

    // Another campaign: asked first, back keeps it, confirm removes it.
    ASSERT_TRUE(h.Click(kCamp + "Tabs/TabEasy"));
    h.Frames(1);
    Press(h, 0, "DeleteBtn");
    ASSERT_TRUE(Active(kServ + "DeleteText"));
    EXPECT_FALSE(Active(kServ + "RenameField"));
    h.Frames(3);
    EXPECT_EQ(gc.GetCampCount(), 3);  // nothing gone before the answer
    ASSERT_TRUE(h.Click(kServ + "BackBtn"));
    h.Frames(1);
    EXPECT_EQ(gc.GetCampCount(), 3);
    EXPECT_TRUE(file(2));
    Press(h, 0, "DeleteBtn");
    ASSERT_TRUE(h.Click(kServ + "ConfirmBtn"));
    h.Click(kServ + "ConfirmBtn");  // a second press deletes nothing more
    h.Frames(3);
    EXPECT_EQ(gc.GetCampCount(), 2);
    EXPECT_FALSE(file(2));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(gc.GetCampNameByIndex(gc.playerDataMgr->GetPlayerData().lastCampaignPlayedIndex), "c");

    // The current one, the last of its difficulty: the list moves on to the difficulty left.
    ASSERT_TRUE(h.Click(kCamp + "Tabs/TabHard"));
    h.Frames(1);
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{"c"}));
    Press(h, 0, "DeleteBtn");
    ASSERT_TRUE(h.Click(kServ + "ConfirmBtn"));
    h.Frames(3);
    EXPECT_EQ(gc.GetCampCount(), 1);
    EXPECT_EQ(Camps().currentDiffVista, CampaignDifficulty::Easy);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(Object::FindGlobal(kCamp + "Tabs/TabHard")->GetComponent<Button>()->interactable);
    EXPECT_EQ(gc.GetCampNameByIndex(gc.playerDataMgr->GetPlayerData().lastCampaignPlayedIndex), "b");

    // The only one left cannot be deleted: the button is off and a press opens nothing.
    EXPECT_FALSE(Object::FindGlobal(kCamp + "DeleteBtn")->GetComponent<Button>()->interactable);
    ASSERT_TRUE(ClickObj(Camps().campaignButtons[0]->gameObject()));
    Camps().OnDeleteBtn();
    h.Frames(2);
    EXPECT_FALSE(Active(kServ));
    EXPECT_EQ(gc.GetCampCount(), 1);
    EXPECT_TRUE(file(0));

    // The main menu continues the campaign left.
    ASSERT_TRUE(h.Click(kCamp + "BackBtn"));
    h.Frames(1);
    EXPECT_TRUE(Active(kMain + "ButtonContinue"));
}

// Plays the campaign's first node and opens the save list from the node's save button.
void OpenSaveList(GameHarness& _h, const std::string& _node = "n0001") {
    _h.gc().ResetNodesLeftForSave();
    _h.gc().TryAddNodeVisited(_node, false);
    _h.gc().LoadNodeSceneFromMenu(_node, false);
    _h.Seconds(3);
    ASSERT_EQ(_h.gc().gameState, GameState::Node);
    _h.gc().ChangeGameState(GameState::NodeSave);
    _h.Frames(1);
    ASSERT_TRUE(Active(kSlots + "List"));
    ASSERT_EQ(Slots().panelType, SlotPanelType::Save);
}

int Count(SlotBtnType _t) {
    int n = 0;
    for (auto* b : Slots().slotButtons) n += b->btnType == _t;
    return n;
}

SlotButtonManager* SlotButton(SlotBtnType _t, int _id) {
    for (auto* b : Slots().slotButtons)
        if (b->btnType == _t && b->id == _id)
            return b;
    return nullptr;
}

void SaveInto(GameHarness& _h, SlotBtnType _t, int _id, bool _confirm) {
    auto* b = SlotButton(_t, _id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(ClickObj(b->gameObject()));
    ASSERT_TRUE(_h.Click(kSlots + "LoadSaveBtn"));
    _h.Frames(1);
    ASSERT_TRUE(Active(kAsk + "Question"));
    ASSERT_TRUE(_h.Click(kAsk + (_confirm ? "ConfirmBtn" : "RefuseBtn")));
    _h.Frames(1);
    EXPECT_FALSE(Active(kAsk + "Question"));
}

TEST_F(LoadPanel, SavesIntoANewSlotAndOverAnOldOneWithinTheDifficultysLimit) {
    {
        GameHarness h("load_save");
        Boot(h);
        auto& gc = h.gc();
        gc.CreateNewCampaing("e", "SORYAL", CampaignDifficulty::Easy, false);
        OpenSaveList(h);
        // The quick save (not selectable) and the Easy difficulty's 5 free places.
        EXPECT_EQ(Count(SlotBtnType::Qs), 1);
        EXPECT_EQ(Count(SlotBtnType::Empty), 5);
        EXPECT_FALSE(SlotButton(SlotBtnType::Qs, 0)->gameObject()->GetComponent<Button>()->interactable);
        EXPECT_EQ(TextOf(SlotButton(SlotBtnType::Empty, 1)->gameObject(), "Name"), "Empty slot");
        EXPECT_EQ(TextAt(kSlots + "SavesLeft"), "10");

        SaveInto(h, SlotBtnType::Empty, 1, false);  // refused: nothing saved
        EXPECT_EQ(gc.GetCurrentCampSlotsDataStrings()->size(), 1u);
        SaveInto(h, SlotBtnType::Empty, 1, true);
        EXPECT_EQ(gc.GetCurrentCampSlotsDataStrings()->size(), 2u);
        EXPECT_EQ(Count(SlotBtnType::Used), 1);
        EXPECT_EQ(Count(SlotBtnType::Empty), 4);
        EXPECT_EQ(TextAt(kSlots + "SavesLeft"), "9");
        EXPECT_EQ(TextOf(SlotButton(SlotBtnType::Used, 1)->gameObject(), "Name"), "Slot 1");
        // The node counts as saved: the list's button no longer saves.
        EXPECT_FALSE(Object::FindGlobal(kSlots + "LoadSaveBtn")->GetComponent<Button>()->interactable);
        ASSERT_TRUE(h.Click(kSlots + "BackBtn"));
        h.Frames(1);
        EXPECT_EQ(gc.gameState, GameState::Node);
        EXPECT_FALSE(Active(kMenu + "LoadPanel"));
    }
    {
        // A Hard campaign keeps one saved slot: once used, only overwriting it is offered.
        GameHarness h("load_save_hard");
        Boot(h);
        auto& gc = h.gc();
        gc.CreateNewCampaing("h", "FERRIK", CampaignDifficulty::Hard, false);
        OpenSaveList(h);
        EXPECT_EQ(Count(SlotBtnType::Empty), 1);
        SaveInto(h, SlotBtnType::Empty, 1, true);
        EXPECT_EQ(Count(SlotBtnType::Empty), 0);
        ASSERT_TRUE(h.Click(kSlots + "BackBtn"));
        h.Frames(1);
        gc.ChangeGameState(GameState::Menu);
        OpenSaveList(h, "n0002");
        EXPECT_EQ(Count(SlotBtnType::Empty), 0);
        ASSERT_EQ(Count(SlotBtnType::Used), 1);
        auto* overwrite = SlotButton(SlotBtnType::Used, 1);
        ASSERT_TRUE(ClickObj(overwrite->gameObject()));
        ASSERT_TRUE(h.Click(kSlots + "LoadSaveBtn"));
        h.Frames(1);
        EXPECT_EQ(TextAt(kAsk + "Question"), "Overwrite slot 1?");
        ASSERT_TRUE(h.Click(kAsk + "ConfirmBtn"));
        h.Frames(1);
        EXPECT_EQ(gc.GetCurrentCampSlotsDataStrings()->size(), 2u);
        EXPECT_EQ(TextAt(kSlots + "SavesLeft"), "0");
    }
    // On disk: the Hard campaign's one saved slot, now at the node it was overwritten from.
    GameHarness again("load_save_hard", false);
    Boot(again);
    auto slots = again.gc().GetAllSlotsDataStrings(0);
    ASSERT_TRUE(slots);
    ASSERT_EQ(slots->size(), 2u);
    EXPECT_EQ((*slots)[1][3], "n0002");
}

TEST_F(LoadPanel, ASavedSlotIsLoadedFromTheListAndPlayedFromItsNode) {
    {
        GameHarness h("load_slot");
        Boot(h);
        auto& gc = h.gc();
        gc.CreateNewCampaing("e", "SORYAL", CampaignDifficulty::Easy, false);
        OpenSaveList(h);
        SaveInto(h, SlotBtnType::Empty, 1, true);
        ASSERT_TRUE(h.Click(kSlots + "BackBtn"));
        h.Frames(1);
        // Play on to another node; the quick save follows, the saved slot stays at n0001.
        gc.TryAddNodeVisited("n0002", false);
    }
    GameHarness h("load_slot", false);
    Boot(h);
    OpenFromMainMenu(h);
    Press(h, 0, "LoadBtn");
    ASSERT_TRUE(Active(kSlots + "List"));
    EXPECT_FALSE(Active(kCamp + "List"));
    EXPECT_EQ(Count(SlotBtnType::Empty), 0);  // loading offers no free places
    EXPECT_EQ(Count(SlotBtnType::Used), 1);
    ASSERT_TRUE(h.Click(kSlots + "LoadSaveBtn"));  // nothing selected: nothing happens
    h.Frames(1);
    EXPECT_EQ(h.gc().gameState, GameState::Menu);
    ASSERT_TRUE(ClickObj(SlotButton(SlotBtnType::Used, 1)->gameObject()));
    ASSERT_TRUE(h.Click(kSlots + "LoadSaveBtn"));
    h.Seconds(3);
    ASSERT_EQ(h.gc().gameState, GameState::Node);
    ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
    EXPECT_EQ(h.gc().nodeMgr->nodeName, "n0001");
    EXPECT_FALSE(Active(kMenu + "LoadPanel"));
}

Color ImageColour(Object* _o) {
    return _o->GetComponent<Image>()->color();
}
Color LabelColour(const std::string& _tab) {
    return Object::FindGlobal(_tab + "/Text")->GetComponent<Text>()->color();
}
// The pointer goes to the centre of _o, or off every list and tab (the panel's bottom-left corner).
void MoveOver(GameHarness& _h, Object* _o) {
    EventSystem* es = EventSystem::Current();
    es->PointerMove(es->ScreenPointOf(_o));
    _h.Frames(1);
}
void MoveAway(GameHarness& _h) {
    EventSystem::Current()->PointerMove({4, 1076});
    _h.Frames(1);
}

TEST_F(LoadPanel, PointerOverARowOrATabChangesItsLookAndLeavingGivesItBack) {
    GameHarness h("load_hover");
    Boot(h);
    auto& gc = h.gc();
    gc.CreateNewCampaing("e", "SORYAL", CampaignDifficulty::Easy, false);
    gc.CreateNewCampaing("h1", "FERRIK", CampaignDifficulty::Hard, false);
    gc.CreateNewCampaing("h2", "FERRIK", CampaignDifficulty::Hard, false);
    OpenFromMainMenu(h);
    ASSERT_EQ(Camps().campaignButtons.size(), 2u);
    Object* row = Camps().campaignButtons[0]->gameObject();
    Object* other = Camps().campaignButtons[1]->gameObject();
    MoveAway(h);
    const Color off = ImageColour(row);

    // A campaign row: over while the pointer is on it, back when it leaves or moves to another.
    MoveOver(h, row);
    const Color over = ImageColour(row);
    EXPECT_NE(over, off);
    MoveOver(h, other);
    EXPECT_EQ(ImageColour(row), off);
    EXPECT_EQ(ImageColour(other), over);
    MoveAway(h);
    EXPECT_EQ(ImageColour(other), off);
    // Clicked, it is selected, and the pointer leaving or coming back leaves it selected.
    ASSERT_TRUE(ClickObj(row));
    h.Frames(1);
    const Color selected = ImageColour(row);
    EXPECT_NE(selected, over);
    EXPECT_NE(selected, off);
    MoveAway(h);
    EXPECT_EQ(ImageColour(row), selected);
    MoveOver(h, row);
    EXPECT_EQ(ImageColour(row), selected);

    // Tabs: the label of another difficulty's tab glows under the pointer; the shown difficulty's
    // tab and the tab of a difficulty without campaigns keep their look.
    const std::string easy = kCamp + "Tabs/TabEasy", hard = kCamp + "Tabs/TabHard",
                      hell = kCamp + "Tabs/TabHell";
    MoveAway(h);
    const Color label = LabelColour(easy);
    MoveOver(h, Object::FindGlobal(easy));
    EXPECT_NE(LabelColour(easy), label);
    MoveAway(h);
    EXPECT_EQ(LabelColour(easy), label);
    MoveOver(h, Object::FindGlobal(hard));
    EXPECT_EQ(LabelColour(hard), label);
    const Color dimmed = LabelColour(hell);  // no campaign: dimmed, and no glow
    EXPECT_LT(dimmed.r, label.r);
    MoveOver(h, Object::FindGlobal(hell));
    EXPECT_EQ(LabelColour(hell), dimmed);
    // Shown by a click, the Easy tab is the current one: no glow; Hard now glows.
    ASSERT_TRUE(h.Click(easy));
    h.Frames(1);
    EXPECT_EQ(LabelColour(easy), label);
    MoveOver(h, Object::FindGlobal(hard));
    EXPECT_NE(LabelColour(hard), label);
    MoveAway(h);
    EXPECT_EQ(LabelColour(hard), label);

    // A slot row of the load list: the same over look, and back.
    Press(h, 0, "LoadBtn");
    ASSERT_TRUE(Active(kSlots + "List"));
    ASSERT_FALSE(Slots().slotButtons.empty());
    Object* slot = Slots().slotButtons[0]->gameObject();
    MoveAway(h);
    const Color slotOff = ImageColour(slot);
    MoveOver(h, slot);
    EXPECT_NE(ImageColour(slot), slotOff);
    MoveAway(h);
    EXPECT_EQ(ImageColour(slot), slotOff);
}

TEST_F(LoadPanel, WhileSavingTheQuickSaveShowsNoOverLookAndAFreePlaceDoes) {
    GameHarness h("load_hover_save");
    Boot(h);
    h.gc().CreateNewCampaing("e", "SORYAL", CampaignDifficulty::Easy, false);
    OpenSaveList(h);
    Object* qs = SlotButton(SlotBtnType::Qs, 0)->gameObject();
    Object* free = SlotButton(SlotBtnType::Empty, 1)->gameObject();
    MoveAway(h);
    const Color qsOff = ImageColour(qs), freeOff = ImageColour(free);
    MoveOver(h, qs);
    EXPECT_EQ(ImageColour(qs), qsOff);
    MoveOver(h, free);
    EXPECT_NE(ImageColour(free), freeOff);
    MoveAway(h);
    EXPECT_EQ(ImageColour(free), freeOff);
}

}  // namespace
}  // namespace fb
