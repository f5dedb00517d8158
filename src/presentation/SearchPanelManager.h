#pragma once
// The book's search panel: the player types a word of at least three characters, the panel counts
// the laid-out lines of the book text that hold it, and the arrows (or F3 / Shift+F3, the arrow
// keys) step through those lines, laying a translucent highlight on the word's glyphs in the
// focused line. The highlight lives on "BookSupportText", an invisible sibling of the panel that
// follows the book's scrolling, so the book's own text is never touched. Ctrl+F or "/" opens the
// panel over a shown book, Escape closes it. On the widget "SearchPanel" of the template "Book".
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/ui/TextGenerator.h"

namespace fb {

class BookManager;
class Button;
class Image;
class InputField;
class Text;
class TextJustified;

struct BookResearchResults {
    std::string wordToSearch;
    int32_t matchesAmount = 0;
    std::vector<int32_t> lineIndexes;
    std::vector<std::string> linesOfPages;
};

class SearchPanelManager : public Component {
public:
    static constexpr float kPanelAnimSpeed = 2.5f;  // fill units per second
    static constexpr int kMinSearchLength = 3;      // in characters, not bytes

    const char* TypeName() const override { return "SearchPanelManager"; }

    void OpenSearchPanel();
    void CloseSearchPanel();
    void SetOnPosition();
    void DestroySearchImgGo();
    void OnWordArrowBtn(bool _next);
    void OnSearchBtn();
    void OnSearch(const std::string& _wordToSearch);

    // Open, or opening: what the keys see (the narration's flag is kept in step when there is one).
    bool isOpen() const { return open; }
    const BookResearchResults& bookResearchResults() const { return results; }
    // The focused match's byte range in the book text's drawn (justified) text; -1 without a focus.
    int focusedByteStart() const { return focusStart; }

    // Set in the template.
    Image* backImage = nullptr;
    InputField* searchInputField = nullptr;
    Button* searchButton = nullptr;
    Text* resultsText = nullptr;
    Button* prevWordBtn = nullptr;
    Button* nextWordBtn = nullptr;

    int32_t currentResultFocus = -1;
    float panelAnimSpeed = kPanelAnimSpeed;
    float panelCurrentAnimPercent = 0;
    bool isPanelOpening = false;
    bool isPanelClosing = false;
    Object* searchInputFieldGo = nullptr;
    Object* searchButtonGo = nullptr;
    Object* resultsTextGo = nullptr;
    Object* prevWordBtnGo = nullptr;
    Object* nextWordBtnGo = nullptr;
    int32_t minSearchLength = kMinSearchLength;
    BookManager* bookMgr = nullptr;
    Object* searchEvidenceImgGo = nullptr;
    Object* bookSupportTextGo = nullptr;
    TextJustified* bookSuppTextJust = nullptr;
    Vec2 bookExtents{0, 0};
    float bookStartPosY = 0, bookCurrPosY = 0;
    float bookSupportStartPosY = 0, bookSupportCurrPosY = 0;
    TextSettings tgs;
    bool refSetted = false;

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

protected:
    void Start() override;
    void Update(double _dt) override;
    void LateUpdate(double _dt) override;
    void OnDestroy() override;

private:
    void FindRefs();
    void ShowControls(bool _shown);
    void ShowCount();
    void EvidenceText();
    void FollowBook();
    void OnKey(const std::string& _key);
    void SetNarrationFlag(bool _active);

    BookResearchResults results;
    int focusStart = -1;
    bool open = false;
    Subscription rebuildSub, laidOutSub;
    // The key listener is dropped by hand: the dispatcher may be gone first at the end of a scene.
    std::weak_ptr<Object*> keySource;
    SubscriptionId keyId = 0;
};

}  // namespace fb
