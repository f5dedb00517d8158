/*
 * Shows who can take over when the character changes, and stays off for a new campaign. The menu
 * initialises the panel and switches it off; the Opening state activates it, and OnEnable then
 * fills it according to the menu type. That step also sets the locks and rebuilds the fade group,
 * so the type and the list of selectable characters must be ready before the panel is activated.
 * Afterwards Update follows the menu's alpha until Open or Close.
 */
#include "selection/SelPgInfoPanelManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgInfoPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindObject(_p, "deadFinalPanel", deadFinalPanel);
    _ctx.BindObject(_p, "selectionPanel", selectionPanel);
    _ctx.BindObject(_p, "panelContainerGo", panelContainerGo);
    _ctx.BindComponents(_p, "imgsPgs", imgsPgs);
    _ctx.BindComponent(_p, "imgPgUsed", imgPgUsed);
    _ctx.BindComponent(_p, "selectionTitleText", selectionTitleText);
    auto it = _p.find("locksGos");
    if (it != _p.end() && it->is_array()) {
        // Filled with null first, so the index stays the character index even where an entry binds
        // nothing.
        locksGos.assign(it->size(), nullptr);
        for (size_t i = 0; i < it->size(); ++i) {
            // BindObject looks a property up by name, so each array element is wrapped in a
            // one-key object.
            nlohmann::ordered_json one = {{"lock", (*it)[i]}};
            _ctx.BindObject(one, "lock", locksGos[i]);
        }
    }
}

void SelPgInfoPanelManager::OnDestroy() {
    stateSub.Reset();
    typeSub.Reset();
}

void SelPgInfoPanelManager::InitSelPgInfoPanel(SelectionMenuManager* _menu) {
    if (refSetted)
        return;
    selectMenuMgr = _menu;
    stateSub = Subscription(SelectionMenuManager::OnChangeSelMenuState,
                            SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
    typeSub = Subscription(SelectionMenuManager::OnChangeSelMenuType,
                           SelectionMenuManager::OnChangeSelMenuType.Subscribe([this] { OnMenuType(); }));
    refSetted = true;
}

void SelPgInfoPanelManager::OnEnable() {
    if (!refSetted || !selectMenuMgr)
        return;
    SelectionMenuType t = selectMenuMgr->currentMenuType;
    if (t == SelectionMenuType::Dead || t == SelectionMenuType::Final) {
        if (selectionTitleText)
            selectionTitleText->SetText("");
        if (deadFinalPanel)
            deadFinalPanel->SetActive(true);
        if (selectionPanel)
            selectionPanel->SetActive(false);
        // The character just played, or -1 without a game instance; this is separate from
        // currentPgId, the one on show.
        int played = GameControl::instance ? GameControl::instance->GetCurrentPg() : -1;
        if (imgPgUsed)
            imgPgUsed->SetSpritePath("Pg/InfoPanel/Char_icon_" + std::to_string(played));
        ShowLocks();
        SetPgSelectd(selectMenuMgr->currentPgId);
    } else if (t == SelectionMenuType::Selection) {
        if (deadFinalPanel)
            deadFinalPanel->SetActive(false);
        if (selectionPanel)
            selectionPanel->SetActive(true);
        if (selectionTitleText && GameControl::instance && GameControl::instance->langMgr)
            selectionTitleText->SetText(
                GameControl::instance->langMgr->getString("selection_title_on_selection"));
    }
    // Rebuilt after the panels and locks are switched, because activeSelf decides here what the
    // fade leaves out.
    group.Clear();
    std::vector<Object*> skip;
    for (size_t i = 0; i < locksGos.size(); ++i)
        if (locksGos[i] && !locksGos[i]->activeSelf())
            skip.push_back(locksGos[i]);
    if (deadFinalPanel && !deadFinalPanel->activeSelf())
        skip.push_back(deadFinalPanel);
    if (selectionPanel && !selectionPanel->activeSelf())
        skip.push_back(selectionPanel);
    group.Collect(gameObject(), skip);
}

// Relies on OnEnable having checked selectMenuMgr. A lock's index is the character's: with 1 and 3
// selectable, locks 0 and 2 are shown.
void SelPgInfoPanelManager::ShowLocks() {
    visibleLocks.clear();
    for (int i = 0; i < static_cast<int>(locksGos.size()); ++i) {
        if (!locksGos[i])
            continue;
        bool show = !selectMenuMgr->IsSelectable(i);
        locksGos[i]->SetActive(show);
        if (show)
            if (auto* img = locksGos[i]->GetComponent<Image>())
                visibleLocks.push_back(img);
    }
}

void SelPgInfoPanelManager::SetPgSelectd(int _index) {
    for (int i = 0; i < static_cast<int>(imgsPgs.size()); ++i) {
        // The shown character keeps full brightness and the rest drop to 0.46875 grey; alpha is
        // carried over so a running fade is not disturbed.
        float a = i == _index ? 1.f : 0.46875f;
        float alpha = imgsPgs[i]->color().a;
        imgsPgs[i]->SetColor(Color{a, a, a, alpha});
    }
}

void SelPgInfoPanelManager::SetAlpha(float _a) {
    group.Apply(_a);
}

void SelPgInfoPanelManager::Update(double) {
    if (fading && selectMenuMgr)
        SetAlpha(selectMenuMgr->currentAlpha);
}

void SelPgInfoPanelManager::OnMenuType() {
    if (!selectMenuMgr || !panelContainerGo)
        return;
    // The reverse of the difficulty and mode panels, which appear only for a new campaign.
    panelContainerGo->SetActive(selectMenuMgr->currentMenuType != SelectionMenuType::NewCamp);
}

void SelPgInfoPanelManager::OnMenuState() {
    if (!selectMenuMgr || selectMenuMgr->currentMenuType == SelectionMenuType::NewCamp)
        return;
    switch (selectMenuMgr->selMenuState) {
        case SelectionMenuState::Opening:
            // Activation comes first so that alpha 0 applies to the group OnEnable rebuilds.
            gameObject()->SetActive(true);
            SetAlpha(0);
            fading = true;
            break;
        case SelectionMenuState::Closing:
            fading = true;
            break;
        case SelectionMenuState::Open:
            fading = false;
            SetAlpha(1);
            break;
        case SelectionMenuState::Close:
            // Switching off here makes the next Opening trigger OnEnable and refresh the content.
            gameObject()->SetActive(false);
            fading = false;
            SetAlpha(0);
            break;
    }
}

}  // namespace fb
