/*
 * Declares the brief panel along with its per-character tables, which are parallel: one index
 * selects the name, class key, sprite, texts and heights of the same character.
 */
#pragma once
// The brief of the character shown: name, class, skill bars and a scrolling description, in the
// current language.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/ui/Sprite.h"
#include "selection/AlphaGroup.h"

namespace fb {

class Image;
class SelectionMenuManager;
class Text;

class SelPgBriefPanelManager : public Component {
public:
    const char* TypeName() const override { return "SelPgBriefPanelManager"; }
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

    // The loops and range checks use this count while the arrays are sized with a literal 4, so
    // the two must be changed together.
    static constexpr int pgCount = 4;
    std::array<std::string, 4> pgNames = {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"};
    // Keys passed to the language manager, not text to show; the names above are shown as they
    // are.
    std::array<std::string, 4> pgTypeStrings = {"assassin_text", "ranger_text", "master_ele_text",
                                                "bard_text"};
    // Empty until Setup has run, and an entry stays empty if its sprite cannot be loaded.
    std::array<std::optional<Sprite>, 4> barsSprites;
    std::array<std::string, 4> briefTextStringEng, briefTextStringIta;
    // Height of the scroll content for each character, one table per language. Entry 2 of both is
    // replaced when the menu first opens.
    std::array<float, 4> scrollHeigthsEng = {830, 727, 1300, 1000};
    std::array<float, 4> scrollHeigthsIta = {881, 815, 1460, 1200};
    Text* pgNameText = nullptr;
    Text* pgTypeText = nullptr;
    Image* barsImg = nullptr;
    std::vector<Text*> skillsText;
    Object* scrollContentRect = nullptr;
    Text* scrollText = nullptr;
    bool fading = false, refSettd = false, firstPgSetted = false;
    float fadeTime = 0.75f;
    // -1 until the first valid Fill.
    int shownPg = -1;
    SelectionMenuManager* menu = nullptr;

    void SetBriefOnPg(int _index, SelectionMenuManager* _menu);

protected:
    void OnDestroy() override;
    void Update(double _dt) override;

private:
    void Setup(SelectionMenuManager* _menu);
    void Fill(int _index);
    void OnMenuState();
    AlphaGroup group;
    Subscription stateSub, langSub;
};

}  // namespace fb
