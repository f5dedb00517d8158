/*
 * Runs the start-of-game panel as a small state machine around three flags. Open resets them and
 * hands the check to ShopPanelManager; the outcome comes back through the On... methods, while
 * Update animates the waiting text every frame. isUpdateReqChecked stops that animation, canUpdate
 * picks which text carries the dots, and canClose decides whether OnCloseBtnClick has any effect,
 * so a path that ends the panel must set canClose first.
 */
#include "packs/UpdatingPanelManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "packs/ShopPanelManager.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fb {

namespace {

// Yields an empty string when there is no GameControl or language manager, so the labels go blank
// instead of the call failing.
std::string Str(const std::string& _key) {
    auto* gc = GameControl::instance;
    return gc && gc->langMgr ? gc->langMgr->getString(_key) : std::string();
}

void SetText(Text* _t, const std::string& _s) {
    if (_t)
        _t->SetText(_s);
}

// A missing label gives null, which SetText ignores; _root itself must not be null.
Text* TextAt(Object* _root, const char* _path) {
    Object* o = _root->Find(_path);
    return o ? o->GetComponent<Text>() : nullptr;
}

}  // namespace

void UpdatingPanelManager::Bind() {
    // Open and OnFailure both come through here; without this guard each pass would subscribe the
    // buttons again and one click would run its handler several times.
    if (bound)
        return;
    bound = true;
    containerPanelGo = gameObject()->Find("Card/ContainerPanel");
    infoText = TextAt(gameObject(), "Card/InfoText");
    checkingText = TextAt(gameObject(), "Card/CheckingText");
    cantCheckText1 = TextAt(gameObject(), "Card/CantCheckText1");
    cantCheckText2 = TextAt(gameObject(), "Card/CantCheckText2");
    exitBtnGo = gameObject()->Find("Card/ExitBtn");
    retryBtnGo = gameObject()->Find("Card/RetryBtn");
    if (exitBtnGo)
        if (auto* b = exitBtnGo->GetComponent<Button>())
            b->onClick.Subscribe([this] { OnCloseBtnClick(); });
    if (retryBtnGo)
        if (auto* b = retryBtnGo->GetComponent<Button>())
            b->onClick.Subscribe([this] {
                if (!shopMgr)
                    return;
                retryBtnGo->SetActive(false);
                SetExitBtnActive(false);
                // Retrying goes through the whole opening sequence again, so the check is repeated
                // even if it was a download that failed.
                Open();
            });
}

void UpdatingPanelManager::Open() {
    Bind();
    gameObject()->SetActive(true);
    if (containerPanelGo)
        containerPanelGo->SetActive(false);
    if (retryBtnGo)
        retryBtnGo->SetActive(false);
    SetExitBtnActive(false);
    isUpdateReqChecked = false;
    firstCycleDone = false;
    checkingCurrTime = 0;
    canUpdate = shopMgr != nullptr;
    if (!canUpdate) {
        ShowNoNetwork();
        return;
    }
    SetText(cantCheckText1, "");
    SetText(cantCheckText2, "");
    checkingStr = Str("updater_check_upd");
    SetText(checkingText, checkingStr);
    SetText(infoText, checkingStr);
    canClose = false;
    // Comes last, so that an answer given during this very call is not overwritten by the resets
    // above.
    shopMgr->UpdatingDataAtGameStart();
}

void UpdatingPanelManager::ShowNoNetwork() {
    canUpdate = false;
    isUpdateReqChecked = false;
    firstCycleDone = false;
    checkingCurrTime = 0;
    SetText(cantCheckText1, Str("updater_cant_upd_1"));
    // Update appends its dots to checkingStr, so replacing it here moves the animation to the
    // second "can't check" line.
    checkingStr = Str("updater_cant_upd_2");
    SetText(cantCheckText2, checkingStr);
    SetText(checkingText, "");
    SetText(infoText, "");
    canClose = false;
}

void UpdatingPanelManager::Update(double _dt) {
    if (isUpdateReqChecked)
        return;
    // With time 0.6 the text ends in two dots; below 0.25 and from 1.0 on it has none.
    checkingCurrTime += static_cast<float>(_dt);
    std::string dots;
    if (checkingCurrTime >= 0.25f && checkingCurrTime < 0.5f)
        dots = " .";
    else if (checkingCurrTime >= 0.5f && checkingCurrTime < 0.75f)
        dots = " . . ";
    else if (checkingCurrTime >= 0.75f && checkingCurrTime < 1.0f)
        dots = " . . .";
    // Summed frame times fall a hair short of the mark: the cycle lasts its full 1.25 s, no frame more.
    if (checkingCurrTime >= 1.25f - 1e-4f) {
        // While an answer is still awaited the cycle simply restarts, with no time limit here.
        if (canUpdate) {
            checkingCurrTime = 0;
            SetText(checkingText, checkingStr);
            return;
        }
        // Without a network the first cycle ends at 1.25 s and only sets the flag; the second ends
        // at 2.5 s and closes the panel.
        if (!firstCycleDone) {
            firstCycleDone = true;
            checkingCurrTime = 0;
        } else {
            isUpdateReqChecked = true;
            canClose = true;
            OnCloseBtnClick();
            return;
        }
    }
    SetText(canUpdate ? checkingText : cantCheckText2, checkingStr + dots);
}

void UpdatingPanelManager::OnDowloadRequired() {
    // Stops Update, which would otherwise write the checking text back on the next frame.
    isUpdateReqChecked = true;
    SetText(checkingText, "");
    SetExitBtnActive(false);
    if (containerPanelGo)
        containerPanelGo->SetActive(true);
    if (setBackBlur)
        setBackBlur(true);
    if (setMenuEffects)
        setMenuEffects(false);
}

void UpdatingPanelManager::OnNoDowloadRequired() {
    isUpdateReqChecked = true;
    SetText(infoText, Str("updater_no_down_req"));
    canClose = true;
    OnCloseBtnClick();
}

void UpdatingPanelManager::UpdateTextOnDownload() {
    SetText(infoText, Str("updater_down_ongoing"));
    // The question is answered: the progress panel takes its place.
    if (containerPanelGo)
        containerPanelGo->SetActive(false);
}

void UpdatingPanelManager::SetExitBtnActive(bool _cond) {
    if (exitBtnGo)
        exitBtnGo->SetActive(_cond);
}

// Only permits closing; the panel stays up until OnCloseBtnClick is called.
void UpdatingPanelManager::OnDownloadComplete() {
    SetText(infoText, Str("updater_down_compl"));
    canClose = true;
}

void UpdatingPanelManager::OnCloseBtnClick() {
    if (!canClose)
        return;
    // Makes a repeated call do nothing until some path allows closing again.
    canClose = false;
    if (setBackBlur)
        setBackBlur(false);
    if (setMenuEffects)
        setMenuEffects(true);
    if (auto* gc = GameControl::instance)
        gc->ChangeGameState(GameState::Menu);
    gameObject()->SetActive(false);
}

void UpdatingPanelManager::OnFailure(const std::string& _message, bool _noNetwork) {
    // Fills the pointers in case a failure is reported before the panel was ever opened.
    Bind();
    if (_noNetwork) {
        // No server answered: the player is told so and the panel goes by itself after two cycles.
        ShowNoNetwork();
        return;
    }
    isUpdateReqChecked = true;
    SetText(checkingText, "");
    SetText(infoText, _message);
    if (containerPanelGo)
        containerPanelGo->SetActive(false);
    if (retryBtnGo)
        retryBtnGo->SetActive(true);
    // Needed along with the visible exit button, whose click is ignored while canClose is false.
    canClose = true;
    SetExitBtnActive(true);
}

}  // namespace fb
