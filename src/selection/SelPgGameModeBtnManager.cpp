/*
 * Turns clicks on an information button into a toggle: it flips its own mark, then tells the mode
 * panel to open or close the overlay; clicks outside a new campaign are ignored.
 */
#include "selection/SelPgGameModeBtnManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "selection/SelPgGameModePanManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgGameModeBtnManager::InitSelPgGameModeBtn(SelPgGameModePanManager* _panel, int _id) {
    gameModePanelMgr = _panel;
    btnId = _id;
    btnImg = gameObject()->GetComponent<Image>();
    // A second subscription would toggle twice per click and undo itself.
    if (!bound)
        if (auto* b = gameObject()->GetComponent<Button>())
            b->onClick.Subscribe([this] { OnClick(); });
    bound = true;
}

void SelPgGameModeBtnManager::SetSelected(bool _cond) {
    isSelected = _cond;
    if (btnImg) {
        // The alpha is put back because the panel's fade controls it.
        float a = btnImg->color().a;
        btnImg->SetColor(_cond ? selectedColor : unselectedColor);
        btnImg->SetAlpha(a);
    }
}

void SelPgGameModeBtnManager::OnClick() {
    if (!gameModePanelMgr || !gameModePanelMgr->menu ||
        gameModePanelMgr->menu->currentMenuType != SelectionMenuType::NewCamp)
        return;
    if (isSelected) {
        SetSelected(false);
        gameModePanelMgr->OnGameModeBtnPointerUp(btnId);
    } else {
        SetSelected(true);
        gameModePanelMgr->OnGameModeBtnPointerDown(btnId);
    }
}

}  // namespace fb
