/*
 * Shows the two language buttons, marks the one in force and passes a pick on to GameControl.
 * InitLangPanel has to run first, since OnEnable does nothing until the container has been found.
 * On a first run a pick goes through at once; later it waits in clickedLang while the shop checks
 * the story packs. The answer comes either through the callback, which applies the language, or
 * through an error that Update notices, which puts the old one back. Exit and input stay off
 * during that wait.
 */
#include "menus/LangPanelMgr.h"

#include "core/GameControl.h"
#include "menus/MenuManager.h"
#include "packs/ShopPanelManager.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputReceiver.h"
#include "presentation/MainCanvasManager.h"

namespace fb {

// Finds the widgets by name under ContainerPanel and paints the buttons for the given language. A
// missing button is left null and skipped wherever it is used, but without the container the
// method stops before any widget is bound.
void LangPanelMgr::InitLangPanel(MenuManager* _menuMgr, CurrentLang _currentLang) {
    menuMgr = _menuMgr;
    panelContainer = gameObject()->Find("ContainerPanel");
    if (!panelContainer) {
        Log::Error("LangPanel: no ContainerPanel");
        return;
    }
    auto btn = [this](const char* _n) {
        Object* o = panelContainer->Find(_n);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    itaBtn = btn("ItaButton");
    engBtn = btn("EngButton");
    exitBtn = btn("ExitButton");
    noConnPanel = panelContainer->Find("NoConnectionPanel");
    ray = gameObject()->GetComponent<InputReceiver>();
    if (!ray)
        ray = gameObject()->AddComponent<InputReceiver>();
    itaSpriteSelected = Sprite::Load("Menu/Buttons/itaSelected");
    itaSpriteUnselected = Sprite::Load("Menu/Buttons/itaUnselected");
    engSpriteSelected = Sprite::Load("Menu/Buttons/engSelected");
    engSpriteUnselected = Sprite::Load("Menu/Buttons/engUnselected");
    // The lookups above may be repeated on a second call, but the handlers are added once: a
    // second subscription would make one click run OnLangBtn or OnExitBtn twice.
    if (!refSetted) {
        if (exitBtn)
            exitBtn->onClick.Subscribe([this] { OnExitBtn(); });
        if (itaBtn)
            itaBtn->onClick.Subscribe([this] { OnLangBtn(CurrentLang::ita); });
        if (engBtn)
            engBtn->onClick.Subscribe([this] { OnLangBtn(CurrentLang::eng); });
        refSetted = true;
    }
    ShowPictures(_currentLang);
}

// Exactly one button gets its selected picture: for eng, itaUnselected and engSelected. A picture
// that failed to load leaves the button's present one in place.
void LangPanelMgr::ShowPictures(CurrentLang _lang) {
    auto set = [](Button* _b, const std::optional<Sprite>& _s) {
        if (!_b || !_s)
            return;
        if (auto* img = _b->gameObject()->GetComponent<Image>())
            img->SetSprite(*_s);
    };
    bool eng = _lang == CurrentLang::eng;
    set(itaBtn, eng ? itaSpriteUnselected : itaSpriteSelected);
    set(engBtn, eng ? engSpriteSelected : engSpriteUnselected);
}

void LangPanelMgr::Place(Button* _b, Vec2 _pos, Vec2 _size) {
    if (!_b)
        return;
    _b->gameObject()->rect.SetAnchoredPosition(_pos);
    _b->gameObject()->rect.SetSizeDelta(_size);
}

void LangPanelMgr::Open() {
    if (menuMgr)
        menuMgr->OpenPanel(gameObject());
    else
        gameObject()->SetActive(true);
}

bool LangPanelMgr::IsOpen() const {
    return gameObject()->activeInHierarchy();
}

// Chooses one of three layouts each time the panel is shown: large buttons on a first run, smaller
// raised ones later, or the no-connection notice with both buttons hidden.
void LangPanelMgr::OnEnable() {
    auto* gc = GameControl::instance;
    if (!gc || !panelContainer)
        return;
    if (ray)
        ray->SetInputEnabled(true);
    if (exitBtn)
        exitBtn->interactable = true;
    bool connected = !hasNetwork || hasNetwork();
    // The first run is tested before the network because its pick needs no pack check, so the
    // choice is offered offline too.
    if (!gc->firsTimeLangSetted) {
        if (noConnPanel)
            noConnPanel->SetActive(false);
        Place(itaBtn, itaPosConfig1, dimConfig1);
        Place(engBtn, engPosConfig1, dimConfig1);
        if (itaBtn)
            itaBtn->gameObject()->SetActive(true);
        if (engBtn)
            engBtn->gameObject()->SetActive(true);
    } else if (connected) {
        if (noConnPanel)
            noConnPanel->SetActive(false);
        Place(itaBtn, itaPosConfig2, dimConfig2);
        Place(engBtn, engPosConfig2, dimConfig2);
        if (itaBtn)
            itaBtn->gameObject()->SetActive(true);
        if (engBtn)
            engBtn->gameObject()->SetActive(true);
    } else {
        if (noConnPanel)
            noConnPanel->SetActive(true);
        if (itaBtn)
            itaBtn->gameObject()->SetActive(false);
        if (engBtn)
            engBtn->gameObject()->SetActive(false);
    }
    // Starting from the language in force means that leaving a first run without a pick confirms
    // the language already shown.
    clickedLang = gc->currentLang;
    if (gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(true);
    ShowPictures(gc->currentLang);
}

void LangPanelMgr::OnDisable() {
    auto* gc = GameControl::instance;
    if (gc && gc->mainCanvasMgr)
        gc->mainCanvasMgr->SetBackBlurImgVisible(false);
}

// A click on the language in force ends here, without a sound or a pack check.
void LangPanelMgr::OnLangBtn(CurrentLang _lang) {
    auto* gc = GameControl::instance;
    if (!gc || _lang == gc->currentLang)
        return;
    clickedLang = _lang;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    if (!gc->firsTimeLangSetted) {
        ShowPictures(_lang);
        gc->OnChangeLangRequest(_lang);
        return;
    }
    // Exit and input are held until the check answers, so that clickedLang cannot change under it.
    // OnKey looks at the same receiver, which blocks the keyboard as well.
    if (exitBtn)
        exitBtn->interactable = false;
    if (ray)
        ray->SetInputEnabled(false);
    // The new language changes only once its story packs are known to be there.
    auto* shop = gc->shopMgr;
    if (!shop) {
        Log::Info("LangPanel: no story-pack check is available, the language changes at once");
        OnNoDowloadRequiredForChange();
        return;
    }
    // The callback, the waiting mark and the cleared error are all in place before CheckAllPgs
    // starts: an answer given inside that call is handled, and an old error is not taken for a new
    // failure.
    shop->onNoDowloadRequiredForChange = [this] {
        waitingPackCheck = false;
        OnNoDowloadRequiredForChange();
    };
    waitingPackCheck = true;
    shop->lastError.clear();
    shop->CheckAllPgs(true, false);
}

void LangPanelMgr::Update(double) {
    // A check that failed (no network, no pack server) frees the packs again without an answer:
    // the language stays as it was, the panel says why and its exit works again.
    auto* gc = GameControl::instance;
    // A failure is recognised by three things together: a check is pending, the pack buttons are
    // active again and lastError holds a text. An empty lastError keeps the wait going.
    if (!waitingPackCheck || !gc || !gc->shopMgr || !gc->shopMgr->arePgBtnsActive ||
        gc->shopMgr->lastError.empty())
        return;
    waitingPackCheck = false;
    Log::Info("LangPanel: the story packs of the new language could not be checked ({}), the language stays",
              gc->shopMgr->lastError);
    // The panel itself says it: the packs' own failure panel is not put over it.
    if (gc->shopMgr->dowloaderPanelGo)
        gc->shopMgr->dowloaderPanelGo->SetActive(false);
    clickedLang = gc->currentLang;
    ShowPictures(gc->currentLang);
    if (noConnPanel)
        noConnPanel->SetActive(true);
    if (itaBtn)
        itaBtn->gameObject()->SetActive(false);
    if (engBtn)
        engBtn->gameObject()->SetActive(false);
    SetExitBtnEnabled();
}

// Takes the language from clickedLang, since the shop's callback carries none. It also serves
// directly when there is no shop to ask.
void LangPanelMgr::OnNoDowloadRequiredForChange() {
    SetExitBtnEnabled();
    if (auto* gc = GameControl::instance)
        gc->OnChangeLangRequest(clickedLang);
    ShowPictures(clickedLang);
}

void LangPanelMgr::SetExitBtnEnabled() {
    if (exitBtn)
        exitBtn->interactable = true;
    if (ray)
        ray->SetInputEnabled(true);
}

void LangPanelMgr::OnExitBtn() {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    if (menuMgr)
        menuMgr->PlayMenuClickClip();
    // After the first run, exit just goes back to the options, or closes the panel if there is no
    // option menu. On the first run it goes on below to record the choice, request the language
    // again and open the first screen.
    if (gc->firsTimeLangSetted) {
        if (menuMgr && menuMgr->optionMenu)
            menuMgr->SwitchPanel(menuMgr->optionMenu);
        else if (menuMgr)
            menuMgr->ClosePanel(gameObject());
        return;
    }
    gc->SetFirstTimeLangSetted();
    gc->OnChangeLangRequest(clickedLang);
    gameObject()->SetActive(false);
    if (menuMgr)
        menuMgr->OpenFirstScreen(false);
}

void LangPanelMgr::OnKey(const std::string& _key) {
    if (ray && !ray->IsInputEnabled())
        return;
    // The keys follow the layout, with English on the left (x -283 or -260) and Italian on the
    // right. If the button is hidden, clickedLang is passed instead, which OnLangBtn ignores when
    // it is the language in force.
    if (_key == "Left")
        OnLangBtn(engBtn && engBtn->gameObject()->activeSelf() ? CurrentLang::eng : clickedLang);
    else if (_key == "Right")
        OnLangBtn(itaBtn && itaBtn->gameObject()->activeSelf() ? CurrentLang::ita : clickedLang);
    else if (_key == "Return" || _key == "Keypad Enter" || _key == "Escape")
        OnExitBtn();
}

}  // namespace fb
