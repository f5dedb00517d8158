/*
 * Asks the player to confirm a download and passes the answer to the shop panel.
 * InitDowloadConfirmPanelManager has to run before OpenPanel, because it finds the buttons and
 * subscribes their clicks. OpenPanel records the occasion in openedFromLangPanel and forUpdating,
 * and OnPanelDowloadBtn reads both when a button is clicked. At the end of a download that is not
 * an update, the shop calls OnDownloadComplete, which asks for the language switch if the language
 * panel started it.
 */
#include "packs/DowloadConfirmPanelManager.h"

#include "core/GameControl.h"
#include "packs/ShopPanelManager.h"
#include "packs/UpdatingPanelManager.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fb {

void DowloadConfirmPanelManager::InitDowloadConfirmPanelManager(ShopPanelManager* _shop) {
    shopMgr = _shop;
    auto button = [this](const char* _name) -> Button* {
        Object* o = gameObject()->Find(_name);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    dowloadPanelBtnYesLang = button("BtnYesLang");
    dowloadPanelBtnYesUpdate = button("BtnYesUpdate");
    dowloadPanelBtnNo = button("BtnNo");
    if (Object* t = gameObject()->Find("AmountText"))
        dowloadAmountText = t->GetComponent<Text>();
    if (dowloadPanelBtnYesLang)
        dowloadPanelBtnYesLang->onClick.Subscribe([this] { OnPanelDowloadBtn(true); });
    if (dowloadPanelBtnYesUpdate)
        dowloadPanelBtnYesUpdate->onClick.Subscribe([this] { OnPanelDowloadBtn(true); });
    if (dowloadPanelBtnNo)
        dowloadPanelBtnNo->onClick.Subscribe([this] { OnPanelDowloadBtn(false); });
}

void DowloadConfirmPanelManager::OpenPanel(bool _fromLangPanel, bool _forUpdating) {
    // An update shows its single yes button, a language change shows its own yes and the no.
    // Setting all three on each opening undoes what the previous occasion left.
    if (dowloadPanelBtnYesUpdate)
        dowloadPanelBtnYesUpdate->gameObject()->SetActive(_forUpdating);
    if (dowloadPanelBtnYesLang)
        dowloadPanelBtnYesLang->gameObject()->SetActive(!_forUpdating);
    if (dowloadPanelBtnNo)
        dowloadPanelBtnNo->gameObject()->SetActive(!_forUpdating);
    // The packs panel is its parent: it must be up, and over the updating panel, for the question to
    // be seen and answered.
    if (Object* parent = gameObject()->parent()) {
        parent->SetActive(true);
        parent->SetAsLastSibling();
    }
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    openedFromLangPanel = _fromLangPanel;
    forUpdating = _forUpdating;
}

void DowloadConfirmPanelManager::OnPanelDowloadBtn(bool _yes) {
    if (!shopMgr)
        return;
    if (forUpdating) {
        if (!_yes)
            return;  // an update has no no button
        if (shopMgr->updatingMgr)
            shopMgr->updatingMgr->UpdateTextOnDownload();
        shopMgr->OnPanelDownloadBtnYesMethod(openedFromLangPanel, true);
        if (shopMgr->updatingMgr)
            shopMgr->updatingMgr->SetExitBtnActive(true);
        return;
    }
    if (_yes) {
        shopMgr->OnPanelDownloadBtnYesMethod(openedFromLangPanel, false);
        return;
    }
    // The check that opened this panel turned the packs panel's input off and its close button
    // uninteractable; ActivatePanelRay below undoes both, or the player would be left with a dead
    // panel after a no.
    if (openedFromLangPanel && onLangDeclined)
        onLangDeclined();
    shopMgr->ActivatePanelRay();
    shopMgr->SetPgBtnsActive(true);
    gameObject()->SetActive(false);
}

void DowloadConfirmPanelManager::OnDownloadComplete(bool _fromLangPanel) {
    if (shopMgr && shopMgr->dowloaderPanelGo)
        shopMgr->dowloaderPanelGo->SetActive(false);
    if (!_fromLangPanel) {
        if (shopMgr)
            shopMgr->ActivatePanelRay();
        return;
    }
    // Asks for the opposite language: eng gives ita, any other value gives eng. The request goes
    // out before onLangDownloaded, so that callback runs after the switch was asked for.
    if (auto* gc = GameControl::instance)
        gc->OnChangeLangRequest(gc->currentLang == CurrentLang::eng ? CurrentLang::ita : CurrentLang::eng);
    if (onLangDownloaded)
        onLangDownloaded();
}

}  // namespace fb
