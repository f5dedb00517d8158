/*
 * Ties the menu component types to text names by registering each of them with ComponentRegistry.
 * The single function creates no menu object and keeps no state of its own; it passes a type and a
 * string per line, and no line uses the result of another.
 */
#include "menus/MenusComponents.h"

#include "menus/ButtonMenuCustomManager.h"
#include "menus/CampaignConfirmPanel.h"
#include "menus/HelpCreditsPanels.h"
#include "menus/LangPanelMgr.h"
#include "menus/LoadPanelManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MainScreenManager.h"
#include "menus/MenuManager.h"
#include "menus/NodeExitConfirmPanelManager.h"
#include "menus/NodeOptionPanelManger.h"
#include "menus/NodeQuestionPanelManager.h"
#include "menus/NodeSaveBtnManager.h"
#include "menus/SettingsPanels.h"
#include "menus/SlotsPanelManager.h"
#include "menus/TrophiesPanelManager.h"
#include "platform/object/ComponentRegistry.h"

namespace fb {

// The string is a key of its own, not derived from the class. For the types whose headers show a
// TypeName(), such as MenuManager and NodeQuestionPanelManager, both texts are the same, so a
// rename has to touch the class, its TypeName() and the line here.
void RegisterMenusComponents() {
    ComponentRegistry::Register<MenuManager>("MenuManager");
    ComponentRegistry::Register<NodeQuestionPanelManager>("NodeQuestionPanelManager");
    // "Manger" is the spelling of the class, its header and its TypeName() alike; correcting it in
    // the string alone would make the key differ from them.
    ComponentRegistry::Register<NodeOptionPanelManger>("NodeOptionPanelManger");
    ComponentRegistry::Register<NodeExitConfirmPanelManager>("NodeExitConfirmPanelManager");
    ComponentRegistry::Register<NodeSaveBtnManager>("NodeSaveBtnManager");
    ComponentRegistry::Register<MainMenuManager>("MainMenuManager");
    ComponentRegistry::Register<MainScreenManager>("MainScreenManager");
    ComponentRegistry::Register<ButtonMenuCustomManager>("ButtonMenuCustomManager");
    ComponentRegistry::Register<MenuTabLook>("MenuTabLook");
    ComponentRegistry::Register<LangPanelMgr>("LangPanelMgr");
    ComponentRegistry::Register<CampaignConfirmPanel>("CampaignConfirmPanel");
    ComponentRegistry::Register<LoadPanelManager>("LoadPanelManager");
    ComponentRegistry::Register<CampaignsPanelManager>("CampaignsPanelManager");
    ComponentRegistry::Register<CampaignButtonManager>("CampaignButtonManager");
    ComponentRegistry::Register<CampServicePanelManager>("CampServicePanelManager");
    ComponentRegistry::Register<SlotsPanelManager>("SlotsPanelManager");
    ComponentRegistry::Register<SlotButtonManager>("SlotButtonManager");
    ComponentRegistry::Register<SlotsConfirmPanelManager>("SlotsConfirmPanelManager");
    // OptionMenuManager, AudioSettingPanelMgr and VideoSettingPanelManager share one source,
    // SettingsPanels.cpp, yet each needs its own registration.
    ComponentRegistry::Register<OptionMenuManager>("OptionMenuManager");
    ComponentRegistry::Register<AudioSettingPanelMgr>("AudioSettingPanelMgr");
    ComponentRegistry::Register<VideoSettingPanelManager>("VideoSettingPanelManager");
    ComponentRegistry::Register<TrophiesPanelManager>("TrophiesPanelManager");
    ComponentRegistry::Register<GameHelpPanelManager>("GameHelpPanelManager");
    ComponentRegistry::Register<CreditsPanelManager>("CreditsPanelManager");
    ComponentRegistry::Register<CreditsScrollViewManager>("CreditsScrollViewManager");
    ComponentRegistry::Register<TrophyButtonManager>("TrophyButtonManager");
    ComponentRegistry::Register<ButtonTrophiesPgCustomManager>("ButtonTrophiesPgCustomManager");
}

}  // namespace fb
