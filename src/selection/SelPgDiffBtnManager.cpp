/*
 * Turns clicks on a difficulty's button into enter and exit calls on the difficulty panel, keeping
 * the selected state and its colour here. InitSelPgDiffBtn has to supply the panel and id first,
 * because OnClick ignores presses without a panel.
 */
#include "selection/SelPgDiffBtnManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "selection/SelPgDiffPanelManager.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

// May be called again to change the panel or id. The click is subscribed only the first time; with
// two handlers one press would select and deselect at once.
void SelPgDiffBtnManager::InitSelPgDiffBtn(SelPgDiffPanelManager* _panel, int _id) {
    diffPanelMgr = _panel;
    btnId = _id;
    btnImg = gameObject()->GetComponent<Image>();
    if (!bound)
        if (auto* b = gameObject()->GetComponent<Button>())
            b->onClick.Subscribe([this] { OnClick(); });
    bound = true;
}

void SelPgDiffBtnManager::SetSelected(bool _cond) {
    isSelected = _cond;
    if (btnImg) {
        // Both colours have alpha 1, so the current alpha is put back afterwards. Otherwise a
        // click would make a partly transparent image opaque.
        float a = btnImg->color().a;
        btnImg->SetColor(_cond ? selectedColor : unselectedColor);
        btnImg->SetAlpha(a);
    }
}

// Clicks count only while a new campaign is being set up. The state and colour change before the
// panel is notified, so it sees the new value of isSelected.
void SelPgDiffBtnManager::OnClick() {
    if (!diffPanelMgr || !diffPanelMgr->menu ||
        diffPanelMgr->menu->currentMenuType != SelectionMenuType::NewCamp)
        return;
    if (isSelected) {
        SetSelected(false);
        diffPanelMgr->OnDiffPointerExit(btnId);
    } else {
        SetSelected(true);
        diffPanelMgr->OnDiffPointerEnter(btnId);
    }
}

}  // namespace fb
