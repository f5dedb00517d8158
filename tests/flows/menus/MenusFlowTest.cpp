/*
 * Drives the menus end to end: each test builds a GameHarness under its own name, boots to the
 * menu, presses buttons by scene path or sends keys, lets frames or seconds pass, and then checks
 * game state, visible objects and campaign data. The helpers build on each other: BootPastLanguage
 * has to bring the game to the Menu state before OpenNewCampaignSelection can press the campaign
 * button. Screens change through timed fades and loads, so a check made before its wait sees the
 * earlier state. A failed ASSERT inside a helper leaves only that helper, while the calling test
 * records the failure and runs on.
 */
#include <gtest/gtest.h>

#include "../game/GameHarness.h"
#include "core/KEZUtility.h"
#include "core/LangManager.h"
#include "core/NodeManager.h"
#include "menus/CampaignConfirmPanel.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "selection/SelPgControlPanManager.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelPgInfoPanelManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {
namespace {
using testing::GameHarness;

// The prefixes are joined by plain concatenation, so each keeps its trailing slash. They are
// initialised in the order written, so kMenu has to stay above the strings built from it, and kSel
// above kDiff.
const std::string kMenu = "Canvas/MenuContainer/";
const std::string kMain = kMenu + "MainMenu/Buttons/";
const std::string kLang = kMenu + "LangPanel/ContainerPanel/";
const std::string kSel = "Canvas/ScreensContainer/Screen_2/SelectionMenu/";
const std::string kDiff = kSel + "DiffPanelContainer/DiffPanel/";
// Indexed by the integer value of CampaignDifficulty, so the order has to follow that enum.
const char* kDiffButtons[] = {"DiffCitizen", "DiffSoldier", "DiffHero", "DiffLegend"};

using Menus = ::testing::Test;

// The fixture's nodes (a death node and a final node with their dead lists) in front of the
// store of the harness's world.
void AddFixtureNodes() {
    // A copy rather than a reference, because ClearRoots comes next. The old roots are then added
    // back behind the fixture directory in their former order.
    std::vector<std::string> saved = ResourceStore::Roots();
    ResourceStore::ClearRoots();
    ResourceStore::AddRoot(std::string(FATEBOOK_TEST_DATA) + "/menus");
    for (auto& r : saved) ResourceStore::AddRoot(r);
}

// Gives false for a path that finds no object as well as for an inactive object, so a negative
// check holds in both cases. A positive check proves that the path exists.
bool Active(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    return o && o->activeInHierarchy();
}
// Needs a live, booted harness, since it follows GameControl::instance each time it is called.
// That also keeps it right when a test builds one harness after another.
SelectionMenuManager& Sel() {
    return *GameControl::instance->menuMgr->selectionMgr;
}
// Reads the button's own flag only, so it says whether a press would be accepted, not whether the
// button is on screen.
bool ConfirmInteractable() {
    return Object::FindGlobal(kSel + "Controls/Confirm")->GetComponent<Button>()->interactable;
}

// The pack check that follows the language (or opens a later start) finds no pack server in a
// test: its panel shows that for two cycles of its dots and closes into the main menu.
void LeaveUpdatingPanel(GameHarness& _h) {
    // Steps one frame at a time and stops as soon as the panel is gone, or at once if it never
    // showed. The limit of 600 frames is 10 s at 60 frames a second; the assertion after the loop
    // tells a timeout from a normal close.
    for (int i = 0; i < 600 && Active(kMenu + "UpdatingPanel"); ++i) _h.Frames(1);
    ASSERT_FALSE(Active(kMenu + "UpdatingPanel"));
    ASSERT_EQ(_h.gc().gameState, GameState::Menu);
}

// Boots a first start and leaves the language panel with the language as it is.
void BootPastLanguage(GameHarness& _h) {
    // Needs a world with no language settled yet: on a later start the panel stays away and the
    // ExitButton assertion fails.
    ASSERT_TRUE(_h.BootToMenu());
    _h.Frames(2);
    ASSERT_TRUE(Active(kLang + "ExitButton"));
    ASSERT_TRUE(_h.Click(kLang + "ExitButton"));
    _h.Frames(2);
    LeaveUpdatingPanel(_h);
}

// From the main menu into an open new-campaign selection.
void OpenNewCampaignSelection(GameHarness& _h) {
    ASSERT_TRUE(_h.Click(kMain + "ButtonCampaing"));
    EXPECT_EQ(_h.gc().gameState, GameState::TransitionToSelection);
    _h.Seconds(1.6);  // fade to the alpha limit, then the zoom
    // The game state arrives here before the selection menu itself reports Open, hence the second
    // wait. Together they make the 2.6 s that the keyboard test waits in one go.
    ASSERT_EQ(_h.gc().gameState, GameState::CampaignSelection);
    _h.Seconds(1);
    ASSERT_EQ(Sel().selMenuState, SelectionMenuState::Open);
}

TEST_F(Menus, FirstStartAsksTheLanguageThenShowsTheMainMenuAndLaterStartsDoNot) {
    {
        // The inner scope destroys this harness before the second one is built under the same
        // name, so the two are never alive together.
        GameHarness h("menus_first");
        ASSERT_TRUE(h.BootToMenu());
        h.Frames(2);
        ASSERT_TRUE(Active(kLang + "ItaButton"));
        EXPECT_TRUE(Active(kMenu + "MainMenu"));
        // The panel lies over the main menu: a tap on a menu button does not get through.
        EXPECT_TRUE(h.Click(kMain + "ButtonCampaing"));
        // Click has returned true although the press changed nothing, so the game state is what
        // proves the point: a press that got through would have given TransitionToSelection.
        EXPECT_EQ(h.gc().gameState, GameState::Menu);
        ASSERT_TRUE(h.Click(kLang + "ItaButton"));
        EXPECT_EQ(h.gc().currentLang, CurrentLang::ita);
        // Picking a language changes it at once but does not settle the question; the flag turns
        // true after ExitButton is pressed.
        EXPECT_FALSE(h.gc().firsTimeLangSetted);
        ASSERT_TRUE(h.Click(kLang + "ExitButton"));
        h.Frames(2);
        EXPECT_FALSE(Active(kMenu + "LangPanel"));
        EXPECT_TRUE(h.gc().firsTimeLangSetted);
        // Then the story packs are checked, as at every later start.
        EXPECT_TRUE(Log::HistoryContains("Packs: no pack server is configured"));
        LeaveUpdatingPanel(h);
        EXPECT_EQ(h.gc().gameState, GameState::Menu);
        EXPECT_TRUE(Active(kMain + "ButtonCampaing"));
        EXPECT_FALSE(Active(kMain + "ButtonContinue"));  // nothing to continue yet
        EXPECT_EQ(Object::FindGlobal(kMain + "ButtonCampaing/BtnImage/Text")->GetComponent<Text>()->text(),
                  h.gc().langMgr->getString("main_menu_campaign"));
    }
    // The same name with false as the second argument starts on what the first run saved, so
    // Italian is still set and the language panel stays away.
    GameHarness again("menus_first", false);
    ASSERT_TRUE(again.BootToMenu());
    again.Frames(2);
    EXPECT_FALSE(Active(kMenu + "LangPanel"));
    LeaveUpdatingPanel(again);
    EXPECT_EQ(again.gc().currentLang, CurrentLang::ita);
    EXPECT_TRUE(Active(kMain + "ButtonCampaing"));
}

// One row of expectations for a new campaign: which difficulty and character to pick, and what the
// loaded game must then report.
struct DiffCase {
    CampaignDifficulty diff;
    // The selection opens on character 2, so true means one press on the left arrow, to character
    // 1, and a start at n0098 instead of n0001.
    bool soryal;
    const char* startNode;
    // Expected both as the current and as the maximum number of lives, since nothing has been lost
    // yet.
    int lives;
    int slots;
};

TEST_F(Menus, ANewCampaignAtEachDifficultyStartsAtItsCharactersFirstNode) {
    const DiffCase cases[] = {
        {CampaignDifficulty::Easy, false, "n0001", 15, 5},
        {CampaignDifficulty::Medium, true, "n0098", 10, 3},
        {CampaignDifficulty::Hard, false, "n0001", 3, 1},
        {CampaignDifficulty::Hell, true, "n0098", 1, 0},
    };
    for (const DiffCase& c : cases) {
        int d = static_cast<int>(c.diff);
        SCOPED_TRACE(d);
        // A separate world for each difficulty, so the campaign made in this pass is the one at
        // index 0 when its name is checked below.
        GameHarness h("menus_new_" + std::to_string(d));
        BootPastLanguage(h);
        OpenNewCampaignSelection(h);
        EXPECT_EQ(Sel().currentMenuType, SelectionMenuType::NewCamp);
        EXPECT_EQ(Sel().currentPgId, 2);
        EXPECT_FALSE(Active(kSel + "InfoPanelContainer"));
        // No difficulty yet: confirm is refused.
        EXPECT_FALSE(ConfirmInteractable());
        // The result of the click is left unchecked because the press is meant to do nothing; the
        // name panel staying closed is the proof.
        h.Click(kSel + "Controls/Confirm");
        h.Frames(1);
        EXPECT_FALSE(Active(kMenu + "CampaignConfirmPanel"));
        ASSERT_TRUE(h.Click(kDiff + kDiffButtons[d]));
        EXPECT_TRUE(ConfirmInteractable());
        if (c.soryal) {
            ASSERT_TRUE(h.Click(kSel + "Arrows/Left"));
        }
        ASSERT_TRUE(h.Click(kSel + "Controls/Confirm"));
        h.Frames(1);
        ASSERT_TRUE(Active(kMenu + "CampaignConfirmPanel"));
        EXPECT_EQ(Object::FindGlobal(kMenu + "CampaignConfirmPanel/Panel/NameField")
                      ->GetComponent<InputField>()
                      ->text(),
                  h.gc().langMgr->getString("new_campaign"));
        ASSERT_TRUE(h.Click(kMenu + "CampaignConfirmPanel/Panel/ConfirmButton"));
        EXPECT_EQ(h.gc().gameState, GameState::Loading);
        // The press only enters Loading. The node manager is looked at after this wait, once the
        // first node has been loaded.
        h.Seconds(3);
        ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
        EXPECT_EQ(h.gc().nodeMgr->nodeName, c.startNode);
        EXPECT_EQ(h.gc().GetCurrentDifficulty(), c.diff);
        EXPECT_EQ(h.gc().GetCurretLifes(), c.lives);
        EXPECT_EQ(h.gc().GetCurrentMaxLifes(), c.lives);
        auto ints = h.gc().GetCurrentCampSlotsPanelDataInts();
        ASSERT_TRUE(ints.has_value());
        EXPECT_EQ((*ints)[0], c.slots);
        EXPECT_EQ(h.gc().GetCampNameByIndex(0), h.gc().langMgr->getString("new_campaign"));
        EXPECT_FALSE(h.gc().IsCurrentCampExplorerMode());
    }
}

TEST_F(Menus, ContinueIsOfferedOnlyWithACampaignAndTakesOnePress) {
    GameHarness h("menus_continue");
    BootPastLanguage(h);
    EXPECT_FALSE(Active(kMain + "ButtonContinue"));
    EXPECT_FALSE(Object::FindGlobal(kMain + "ButtonLoad")->GetComponent<Button>()->interactable);
    // Makes the campaign directly through GameControl instead of walking the selection. The
    // visited node gives Continue its target, n0098, and entering Menu again is followed by the
    // button being shown.
    h.gc().CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    h.gc().TryAddNodeVisited("n0098", false);
    h.gc().ChangeGameState(GameState::Menu);
    ASSERT_TRUE(Active(kMain + "ButtonContinue"));
    ASSERT_TRUE(h.Click(kMain + "ButtonContinue"));
    // Cleared after the first press, whose own Loading line would otherwise be found; a line seen
    // below can then come only from the second press.
    Log::ClearHistory();
    h.Click(kMain + "ButtonContinue");  // a second press starts no second load
    EXPECT_FALSE(Log::HistoryContains("GC: state Loading"));
    h.Seconds(3);
    ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
    EXPECT_EQ(h.gc().nodeMgr->nodeName, "n0098");
    // The node is played; leaving it for the menu (as the leave-node panel does), continue reacts again.
    ASSERT_EQ(h.gc().gameState, GameState::Node);
    h.gc().ChangeGameState(GameState::Menu);
    // Emptied again so that the Loading line has to come from this press and not from the load
    // before it.
    Log::ClearHistory();
    ASSERT_TRUE(h.Click(kMain + "ButtonContinue"));
    EXPECT_TRUE(Log::HistoryContains("GC: state Loading"));
}

TEST_F(Menus, TheVersionTextShowsOnTheMenuAndTheSelectionAndHidesOverANode) {
    GameHarness h("menus_version");
    BootPastLanguage(h);
    const std::string text = kMenu + "VersionPanel/Text";
    ASSERT_TRUE(Active(text));
    EXPECT_EQ(Object::FindGlobal(text)->GetComponent<Text>()->text(), h.gc().playerDataMgr->versionStr);
    OpenNewCampaignSelection(h);
    EXPECT_TRUE(Active(text));
    // The campaign is made while the selection is still open, and the state is set straight to
    // Menu without pressing Back. This gives Continue a node to load, over which the text must
    // hide.
    h.gc().CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    h.gc().TryAddNodeVisited("n0098", false);
    h.gc().ChangeGameState(GameState::Menu);
    ASSERT_TRUE(h.Click(kMain + "ButtonContinue"));
    h.Seconds(3);
    ASSERT_EQ(h.gc().gameState, GameState::Node);
    EXPECT_FALSE(Active(text));
    h.gc().ChangeGameState(GameState::NodeOption);
    EXPECT_FALSE(Active(text));
    h.gc().ChangeGameState(GameState::Menu);
    EXPECT_TRUE(Active(text));
}

TEST_F(Menus, BackFromTheSelectionAndFromTheNamePanelReturnWhereTheyShould) {
    GameHarness h("menus_back");
    BootPastLanguage(h);
    OpenNewCampaignSelection(h);
    // The name panel's back returns to the open selection, whose confirm works again.
    ASSERT_TRUE(h.Click(kDiff + std::string("DiffHero")));
    ASSERT_TRUE(h.Click(kSel + "Controls/Confirm"));
    ASSERT_TRUE(Active(kMenu + "CampaignConfirmPanel"));
    // While the name panel is open the selection beneath takes no input; its back button has to
    // switch that on again, or the second confirm below would do nothing.
    EXPECT_FALSE(Sel().inputEnabled());
    ASSERT_TRUE(h.Click(kMenu + "CampaignConfirmPanel/Panel/BackButton"));
    EXPECT_FALSE(Active(kMenu + "CampaignConfirmPanel"));
    EXPECT_TRUE(Sel().inputEnabled());
    ASSERT_TRUE(h.Click(kSel + "Controls/Confirm"));
    EXPECT_TRUE(Active(kMenu + "CampaignConfirmPanel"));
    ASSERT_TRUE(h.Click(kMenu + "CampaignConfirmPanel/Panel/BackButton"));
    // The name panel was opened and left twice, and no campaign was created by it.
    EXPECT_FALSE(h.gc().GotAnyCampData());
    // The selection's back fades it out, the main menu fades back in and takes taps again.
    ASSERT_TRUE(h.Click(kSel + "Controls/Back"));
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Closing);
    // After 0.6 s the main menu is still fading in; after 1.6 s in all the state is Menu and the
    // selection counts as closed.
    h.Seconds(0.6);
    EXPECT_EQ(h.gc().gameState, GameState::TransitionToMenu);
    h.Seconds(1);
    EXPECT_EQ(h.gc().gameState, GameState::Menu);
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Close);
    auto* mm = Object::FindGlobal(kMenu + "MainMenu")->GetComponent<MainMenuManager>();
    EXPECT_FLOAT_EQ(mm->currentAlpha, 1);
    // The difficulty was forgotten with the close; the next opening starts without one.
    OpenNewCampaignSelection(h);
    // -1 stands for no difficulty chosen, which is why confirm is refused again.
    EXPECT_EQ(Sel().selPgDiffMgr->currentDiffIndex, -1);
    EXPECT_FALSE(ConfirmInteractable());
}

TEST_F(Menus, OstrelAndHemvarAreLockedForANewCampaignWhateverTheDifficulty) {
    GameHarness h("menus_locks");
    BootPastLanguage(h);
    OpenNewCampaignSelection(h);
    // With a difficulty chosen, a refused confirm in the steps below can only come from the locked
    // character.
    ASSERT_TRUE(h.Click(kDiff + std::string("DiffCitizen")));
    // The arrows run round the four characters and wrap at both ends. From 2, Right gives 3, 0, 1
    // and Left then gives 0, 3, 2, so only characters 1 and 2 are free. Each step starts where the
    // one before ended, so the order of the rows matters.
    const struct {
        const char* arrow;
        int pg;
        bool valid;
    } steps[] = {{"Right", 3, false}, {"Right", 0, false}, {"Right", 1, true},
                 {"Left", 0, false},  {"Left", 3, false},  {"Left", 2, true}};
    for (auto& s : steps) {
        ASSERT_TRUE(h.Click(kSel + "Arrows/" + s.arrow));
        EXPECT_EQ(Sel().currentPgId, s.pg);
        EXPECT_EQ(Active(kSel + "Lock"), !s.valid);
        EXPECT_EQ(ConfirmInteractable(), s.valid);
        EXPECT_EQ(Object::FindGlobal(kSel + "BriefPanel/Name")->GetComponent<Text>()->text(),
                  std::string(KEZUtility::pgNames[s.pg]));
        if (!s.valid) {  // a press on the refused confirm opens nothing
            h.Click(kSel + "Controls/Confirm");
            h.Frames(1);
            EXPECT_FALSE(Active(kMenu + "CampaignConfirmPanel"));
            EXPECT_FALSE(h.gc().GotAnyCampData());
        }
    }
}

TEST_F(Menus, ADeathWithTheNoAnswerOffersOnlyThoseWhoMayTakeOver) {
    GameHarness h("menus_dead");
    // Called once the harness exists, so that its roots are there to be saved, and before the boot
    // and the loading of m_dead.
    AddFixtureNodes();
    BootPastLanguage(h);
    auto& gc = h.gc();
    gc.CreateNewCampaing("c", "FERRIK", CampaignDifficulty::Medium, false);
    gc.LoadNodeSceneFromMenu("m_dead", false);
    h.Seconds(3);
    ASSERT_NE(gc.nodeMgr.get(), nullptr);
    gc.GoSelectMenuAfterDeath();
    EXPECT_EQ(Sel().currentMenuType, SelectionMenuType::Dead);
    // The way here from a node takes longer than from the main menu, where 1.6 s were enough to
    // reach this state.
    h.Seconds(2.6);
    ASSERT_EQ(gc.gameState, GameState::CampaignSelection);
    h.Seconds(1);
    ASSERT_EQ(Sel().selMenuState, SelectionMenuState::Open);
    EXPECT_EQ(Sel().selectablePgIndexes, std::vector<int32_t>{1});
    EXPECT_EQ(Sel().currentPgId, 1);
    EXPECT_TRUE(ConfirmInteractable());
    EXPECT_FALSE(Active(kSel + "Controls/Back"));  // a change after a death cannot be refused
    EXPECT_FALSE(Active(kSel + "DiffPanelContainer"));
    ASSERT_TRUE(Active(kSel + "InfoPanelContainer/InfoPanel/DeadFinal"));
    const std::string info = kSel + "InfoPanelContainer/InfoPanel/DeadFinal/";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Active(info + "Pg" + std::to_string(i) + "/Lock"), i != 1);
        // The red component stands for the portrait's shade: character 1, the only one on offer,
        // keeps full brightness and the other three are darkened.
        float shade = Object::FindGlobal(info + "Pg" + std::to_string(i))->GetComponent<Image>()->color().r;
        EXPECT_FLOAT_EQ(shade, i == 1 ? 1.f : 0.46875f);
    }
    // Escape does not back out of a character change; the arrows step to the locked ones.
    h.gc().eventSystem->Key("Escape");
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Open);
    h.gc().eventSystem->Key("Right");
    EXPECT_EQ(Sel().currentPgId, 2);
    EXPECT_FALSE(ConfirmInteractable());
    h.gc().eventSystem->Key("Return");  // refused while the character cannot take over
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Open);
    h.gc().eventSystem->Key("Left");
    // Read before Return commits the change. The same count after the load shows that this
    // hand-over costs no life, unlike the one after a final node in the next test.
    int lives = gc.GetCurretLifes();
    h.gc().eventSystem->Key("Return");
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Closing);
    // The pending flag and the used character are settled by the key press itself, before the 3 s
    // in which the next node loads.
    EXPECT_FALSE(gc.isChangePgOnDeathPending);
    EXPECT_EQ(gc.GetPgUsed(), 1);
    h.Seconds(3);
    ASSERT_NE(gc.nodeMgr.get(), nullptr);
    EXPECT_EQ(gc.nodeMgr->nodeName, "n0098");
    EXPECT_EQ(gc.GetCurrentPg(), 1);
    EXPECT_EQ(gc.GetCurretLifes(), lives);
}

TEST_F(Menus, AFinalNodeAndASelectionChoiceOpenTheirOwnSelection) {
    GameHarness h("menus_final");
    AddFixtureNodes();
    BootPastLanguage(h);
    auto& gc = h.gc();
    gc.CreateNewCampaing("c", "SORYAL", CampaignDifficulty::Easy, false);
    gc.LoadNodeSceneFromMenu("m_final", false);
    h.Seconds(3);
    gc.GoSelectMenuAfterFinal();
    h.Seconds(4);
    ASSERT_EQ(Sel().selMenuState, SelectionMenuState::Open);
    EXPECT_EQ(Sel().currentMenuType, SelectionMenuType::Final);
    // The campaign is played with character 1, which is not on offer; of 0 and 2 the selection
    // opens on 2.
    EXPECT_EQ(Sel().selectablePgIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(Sel().currentPgId, 2);  // the highest offered
    EXPECT_EQ(Object::FindGlobal(kSel + "BriefPanel/Name")->GetComponent<Text>()->text(), "FERRIK");
    // Has to be read before Confirm, because the life is taken by the press and not by the load
    // that follows.
    int lives = gc.GetCurretLifes();
    ASSERT_TRUE(h.Click(kSel + "Controls/Confirm"));
    EXPECT_EQ(gc.GetCurretLifes(), lives - 1);  // a final hand-over costs a life
    h.Seconds(3);
    ASSERT_NE(gc.nodeMgr.get(), nullptr);
    EXPECT_EQ(gc.nodeMgr->nodeName, "n0001");
    EXPECT_EQ(gc.GetCurrentPg(), 2);

    // A story choice whose next node is "Selection": every character, Ferrik shown.
    gc.LoadNodeSceneFromChoice(false, "n0001", 1, "Selection");
    EXPECT_EQ(Sel().currentMenuType, SelectionMenuType::Selection);
    h.Seconds(4);
    ASSERT_EQ(gc.gameState, GameState::CampaignSelection);
    EXPECT_EQ(Sel().selectablePgIndexes, (std::vector<int32_t>{0, 1, 2, 3}));
    ASSERT_TRUE(Active(kSel + "InfoPanelContainer/InfoPanel/SelectionPanel"));
    EXPECT_FALSE(Active(kSel + "InfoPanelContainer/InfoPanel/DeadFinal"));
    // One step right from 2 is character 3, which is locked for a new campaign but free here.
    ASSERT_TRUE(h.Click(kSel + "Arrows/Right"));  // Hemvar may take over a hand-over
    EXPECT_TRUE(ConfirmInteractable());
    ASSERT_TRUE(h.Click(kSel + "Controls/Confirm"));
    EXPECT_FALSE(gc.isChangePgOnSelectionPending);
    auto taken = gc.GetAlreadySelectedChoices("n0001");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, std::vector<int32_t>{1});
    // Checked straight after the confirm, without waiting for the load: the next node and the
    // character are already set.
    EXPECT_EQ(gc.nextNodeName, "n0134");
    EXPECT_EQ(gc.GetCurrentPg(), 3);
}

TEST_F(Menus, KeyboardWalksTheMainMenuAndTheSelection) {
    GameHarness h("menus_keys");
    BootPastLanguage(h);
    auto* es = h.gc().eventSystem;
    ASSERT_NE(es, nullptr);
    es->Key("Down");  // the first shown button: the campaign (nothing to continue)
    es->Key("Return");
    EXPECT_EQ(h.gc().gameState, GameState::TransitionToSelection);
    h.Seconds(2.6);
    ASSERT_EQ(Sel().selMenuState, SelectionMenuState::Open);
    es->Key("Down");  // difficulties: Citizen
    EXPECT_EQ(Sel().selPgDiffMgr->currentDiffIndex, 0);
    // From the opening character 2, Left gives 1 while the chosen difficulty stays, so Return is
    // accepted and opens the name panel.
    es->Key("Left");
    EXPECT_EQ(Sel().currentPgId, 1);
    es->Key("Return");
    ASSERT_TRUE(Active(kMenu + "CampaignConfirmPanel"));
    // Escape acts on the topmost layer: the first press closes the name panel alone, and the
    // second starts closing the selection.
    es->Key("Escape");
    EXPECT_FALSE(Active(kMenu + "CampaignConfirmPanel"));
    es->Key("Escape");
    EXPECT_EQ(Sel().selMenuState, SelectionMenuState::Closing);
    h.Seconds(2);
    EXPECT_EQ(h.gc().gameState, GameState::Menu);
}

TEST_F(Menus, MenuMusicFadesOutOverTwoAndAQuarterSecondsThenStops) {
    GameHarness h("menus_music");
    BootPastLanguage(h);
    MenuManager* mm = h.gc().menuMgr;
    ASSERT_TRUE(mm->isPlayingMusicAudio);
    // Only starts the fade; the frames that follow carry it out.
    mm->FadeOutMusicAudio();
    // At 60 frames a second 2.25 s is 135 frames, so the two checks lie one frame before and one
    // frame after the expected end. A change to the fade's speed or to the frame step shows up
    // here.
    h.Frames(134);  // 2.233 s: above the stop threshold still
    EXPECT_TRUE(mm->fadingOutMusic);
    h.Frames(2);
    EXPECT_FALSE(mm->fadingOutMusic);
    EXPECT_LE(mm->musicCurrentFadeValue, 0.1f);
    // The menu state starts it again at full volume.
    h.gc().ChangeGameState(GameState::Menu);
    EXPECT_TRUE(mm->isPlayingMusicAudio);
    EXPECT_FLOAT_EQ(mm->musicCurrentFadeValue, 1);
}

}  // namespace
}  // namespace fb
