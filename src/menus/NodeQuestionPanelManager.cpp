/*
 * Shows a question with one or two answers and passes the answer on. OpenNodeQuestionPanel moves
 * the game to NodeQuestion, lays out the buttons, fills the texts and shows the object; OnYes or
 * OnNo then tells the menu manager first, the main canvas second, and hides it. The flags onlyYes
 * and alreadyClicked, set at each opening, decide which clicks count.
 */
#include "menus/NodeQuestionPanelManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "menus/MenuManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/MainCanvasManager.h"

namespace fb {

void NodeQuestionPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "questionText", questionText);
    _ctx.BindComponent(_p, "LifeText", LifeText);
    _ctx.BindComponent(_p, "yesBtn", yesBtn);
    _ctx.BindComponent(_p, "noBtn", noBtn);
    _ctx.BindComponent(_p, "yesText", yesText);
    _ctx.BindComponent(_p, "noText", noText);
}

void NodeQuestionPanelManager::OpenNodeQuestionPanel(const std::string& _text, bool _onlyYes) {
    auto* gc = GameControl::instance;
    if (!gc)
        return;
    // Subscribed on the first opening only, as the same buttons serve later questions; another
    // subscription would add a second call per click.
    if (!refSetted) {
        refSetted = true;
        if (yesBtn)
            yesBtn->onClick.Subscribe([this] { OnYes(); });
        if (noBtn)
            noBtn->onClick.Subscribe([this] { OnNo(); });
    }
    gc->ChangeGameState(GameState::NodeQuestion);
    onlyYes = _onlyYes;
    if (noBtn)
        noBtn->gameObject()->SetActive(!onlyYes);
    if (noText)
        noText->gameObject()->SetActive(!onlyYes);
    // A lone yes moves to y = -70; beside a visible no it sits at -225. Both cases are written
    // each time because the previous question may have used the other one.
    const float y = onlyYes ? yesItemsPosYIfNoBtnInisible : yesItemsPosYIfNoBtnVisible;
    for (Object* o : {yesBtn ? yesBtn->gameObject() : nullptr, yesText ? yesText->gameObject() : nullptr}) {
        if (!o)
            continue;
        Vec2 p = o->LocalPosition();
        o->SetLocalPosition({p.x, y});
    }
    // Re-arms the buttons: the last answer left this true, and both handlers would ignore the new
    // question.
    alreadyClicked = false;
    auto str = [gc](const char* _k) { return gc->langMgr ? gc->langMgr->getString(_k) : std::string(); };
    if (questionText)
        questionText->SetText(_text);
    if (yesText)
        yesText->SetText(str("question_panel_yes"));
    if (noText)
        noText->SetText(str("question_panel_no"));
    // Three lives give the translated label followed by " : 3"; explorer mode shows the infinity
    // sign instead of the count.
    const std::string lives = std::to_string(gc->GetCurretLifes());
    if (LifeText)
        LifeText->SetText(str("lifes_text") +
                          (gc->IsCurrentCampExplorerMode() ? std::string(" : ∞") : " : " + lives));
    // The node controls' lives indicator shows the same count; it is set there once they land.
    gameObject()->SetAsLastSibling();
    gameObject()->SetActive(true);
    if (LifeText)
        LifeText->gameObject()->SetActive(true);
}

void NodeQuestionPanelManager::OnYes() {
    if (alreadyClicked)
        return;
    // Set before the calls below, so a click arriving while they run is dropped.
    alreadyClicked = true;
    auto* gc = GameControl::instance;
    if (gc && gc->menuMgr)
        gc->menuMgr->OnNodeQuestionPanelClose();
    if (gc && gc->mainCanvasMgr)
        gc->mainCanvasMgr->OnNodeQuestionPanelYes();
    gameObject()->SetActive(false);
}

void NodeQuestionPanelManager::OnNo() {
    if (onlyYes || alreadyClicked)
        return;
    alreadyClicked = true;
    auto* gc = GameControl::instance;
    if (gc && gc->menuMgr)
        gc->menuMgr->OnNodeQuestionPanelClose();
    if (gc && gc->mainCanvasMgr)
        gc->mainCanvasMgr->OnNodeQuestionPanelNo();
    gameObject()->SetActive(false);
}

}  // namespace fb
