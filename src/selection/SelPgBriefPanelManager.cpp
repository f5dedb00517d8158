/*
 * Fills the character brief and fades it with the selection menu. The first SetBriefOnPg runs
 * Setup, which loads the sprites and both languages' descriptions for all characters and
 * subscribes to the menu and language events. Every display then goes through Fill, which picks
 * from those preloaded arrays by character index. OnMenuState and Update drive the alpha only and
 * leave the texts alone.
 */
#include "selection/SelPgBriefPanelManager.h"

#include "core/GameControl.h"
#include "core/LangManager.h"
#include "platform/object/TemplateContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "selection/SelectionMenuManager.h"

namespace fb {

void SelPgBriefPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "pgNameText", pgNameText);
    _ctx.BindComponent(_p, "pgTypeText", pgTypeText);
    _ctx.BindComponent(_p, "barsImg", barsImg);
    _ctx.BindObject(_p, "scrollContentRect", scrollContentRect);
    _ctx.BindComponent(_p, "scrollText", scrollText);
}

void SelPgBriefPanelManager::OnDestroy() {
    stateSub.Reset();
    langSub.Reset();
}

// Runs once, guarded by refSettd in SetBriefOnPg. Another run would append the same labels to
// skillsText again.
void SelPgBriefPanelManager::Setup(SelectionMenuManager* _menu) {
    menu = _menu;
    if (barsImg)
        for (auto& k : barsImg->gameObject()->children())
            if (auto* t = k->GetComponent<Text>())
                skillsText.push_back(t);
    for (int i = 0; i < pgCount; ++i) {
        // File names carry the character index, so the order of the files must match that of
        // pgNames and the other arrays. A missing text file becomes an empty description.
        barsSprites[i] = Sprite::Load("SchedePG/" + std::to_string(i));
        briefTextStringEng[i] =
            ResourceStore::LoadText("SchedePG/Text/" + std::to_string(i) + "_ENG").value_or("");
        briefTextStringIta[i] =
            ResourceStore::LoadText("SchedePG/Text/" + std::to_string(i) + "_ITA").value_or("");
    }
    // The full alphas are read before the panel is hidden; the other way round they would be
    // stored as 0.
    group.Collect(gameObject());
    group.Apply(0);
    stateSub = Subscription(SelectionMenuManager::OnChangeSelMenuState,
                            SelectionMenuManager::OnChangeSelMenuState.Subscribe([this] { OnMenuState(); }));
    langSub = Subscription(GameControl::OnChangeLanguage,
                           GameControl::OnChangeLanguage.Subscribe([this] { Fill(0); }));
    refSettd = true;
}

// _menu counts only on the first call; later calls keep the menu stored by Setup.
void SelPgBriefPanelManager::SetBriefOnPg(int _index, SelectionMenuManager* _menu) {
    if (!refSettd)
        Setup(_menu);
    Fill(_index);
}

// An index outside 0 to pgCount - 1 leaves the panel and shownPg as they were. Without a
// GameControl the description is English and the class is blank.
void SelPgBriefPanelManager::Fill(int _index) {
    if (_index < 0 || _index >= pgCount)
        return;
    shownPg = _index;
    auto* gc = GameControl::instance;
    bool ita = gc && gc->currentLang == CurrentLang::ita;
    if (pgNameText)
        pgNameText->SetText(pgNames[_index]);
    if (pgTypeText)
        pgTypeText->SetText(gc && gc->langMgr ? gc->langMgr->getString(pgTypeStrings[_index]) : "");
    // A sprite that did not load leaves the previous picture in place.
    if (barsImg && barsSprites[_index])
        barsImg->SetSprite(*barsSprites[_index]);
    if (scrollContentRect) {
        Vec2 size = scrollContentRect->rect.sizeDelta();
        // Only the height changes; the width from the layout is kept. The height comes from a
        // table, not from measuring the text: character 1 gets 815 in Italian and 727 in English.
        // Editing a description may therefore call for a new table value.
        scrollContentRect->rect.SetSizeDelta(
            {size.x, ita ? scrollHeigthsIta[_index] : scrollHeigthsEng[_index]});
        scrollContentRect->rect.SetAnchoredY(0);  // back to the start of the description
    }
    if (scrollText)
        scrollText->SetText(ita ? briefTextStringIta[_index] : briefTextStringEng[_index]);
}

void SelPgBriefPanelManager::Update(double) {
    if (fading && menu)
        group.Apply(menu->currentAlpha);
}

void SelPgBriefPanelManager::OnMenuState() {
    if (!menu)
        return;
    switch (menu->selMenuState) {
        case SelectionMenuState::Opening:
        case SelectionMenuState::Closing:
            fading = true;
            break;
        case SelectionMenuState::Open:
            // On the first Open, character 2 gets smaller heights: 1300 becomes 1250 in English
            // and 1460 becomes 1300 in Italian. Fill calls made before this use the larger ones,
            // and a brief already on show keeps its height until the next Fill.
            if (!firstPgSetted) {
                firstPgSetted = true;
                scrollHeigthsEng[2] = 1250;
                scrollHeigthsIta[2] = 1300;
            }
            fading = false;
            group.Apply(1);
            break;
        case SelectionMenuState::Close:
            fading = false;
            group.Apply(0);
            break;
    }
}

}  // namespace fb
