/*
 * Searches the laid-out lines of a book and marks the focused match with a translucent image.
 * OnSearch copies the drawn lines into results, OnWordArrowBtn moves the focus through them, and
 * EvidenceText turns the focused line into a glyph box and a highlight object. FindRefs has to run
 * before the book, its support text or the panel's controls are used, so the entry points that may
 * come first call it themselves. SetOnPosition records the scroll positions that FollowBook later
 * uses to keep the support text, and the highlight on it, level with the book. The panel's opening
 * and closing is a separate fill animation driven by Update.
 */
#include "presentation/SearchPanelManager.h"

#include <algorithm>
#include <cmath>

#include "audio/NarrativeManager.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/object/TemplateContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "presentation/BookManager.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {

const Color kEvidenceColor{0.8984375f, 0.96875f, 0.2421875f, 0.3046875f};

// Floored modulo, whose result takes the sign of _b, unlike the built-in remainder: for -1 and 5
// it gives -1 - (-1 * 5) = 4, which lets the focus wrap backwards.
float MathMod(float _a, float _b) {
    return _a - std::floor(_a / _b) * _b;
}

}  // namespace

void SearchPanelManager::ReadProperties(const nlohmann::ordered_json& _p, TemplateContext& _ctx) {
    _ctx.BindComponent(_p, "backImage", backImage);
    _ctx.BindComponent(_p, "searchInputField", searchInputField);
    _ctx.BindComponent(_p, "searchButton", searchButton);
    _ctx.BindComponent(_p, "resultsText", resultsText);
    _ctx.BindComponent(_p, "prevWordBtn", prevWordBtn);
    _ctx.BindComponent(_p, "nextWordBtn", nextWordBtn);
}

void SearchPanelManager::Start() {
    FindRefs();
    if (EventSystem* es = EventSystem::Current()) {
        keySource = es->gameObject()->WeakHandle();
        keyId = es->keyPressed.Subscribe([this](const std::string& _k) { OnKey(_k); });
    }
}

void SearchPanelManager::OnDestroy() {
    rebuildSub.Reset();
    laidOutSub.Reset();
    if (auto o = keySource.lock())
        if (EventSystem* es = (*o)->GetComponent<EventSystem>())
            es->keyPressed.Unsubscribe(keyId);
    keyId = 0;
}

void SearchPanelManager::FindRefs() {
    if (refSetted)
        return;
    // Set before the lookups, so the body runs once even when something is not found. A second
    // pass would subscribe the button listeners again, and one click would then step twice.
    refSetted = true;
    bookMgr = object().GetComponentInParent<BookManager>();
    if (!bookMgr)
        Log::Error("SearchPanelManager: \"{}\" is not inside a book", object().name);
    Object* parent = object().parent();
    bookSupportTextGo = parent ? parent->Find("BookSupportText") : nullptr;
    bookSuppTextJust = bookSupportTextGo ? bookSupportTextGo->GetComponent<TextJustified>() : nullptr;
    if (!bookSuppTextJust)
        Log::Error("SearchPanelManager: no \"BookSupportText\" with a justified text beside \"{}\"",
                   object().name);
    if (bookMgr) {
        // A highlight is measured on one particular layout, so it is dropped when the book starts
        // rebuilding, and the support text is aligned again once the new layout is there.
        rebuildSub = Subscription(bookMgr->OnBookRebuilding,
                                  bookMgr->OnBookRebuilding.Subscribe([this] { DestroySearchImgGo(); }));
        laidOutSub = Subscription(bookMgr->OnBookLaidOut,
                                  bookMgr->OnBookLaidOut.Subscribe([this] { SetOnPosition(); }));
    }
    searchInputFieldGo = searchInputField ? searchInputField->gameObject() : nullptr;
    searchButtonGo = searchButton ? searchButton->gameObject() : nullptr;
    resultsTextGo = resultsText ? resultsText->gameObject() : nullptr;
    prevWordBtnGo = prevWordBtn ? prevWordBtn->gameObject() : nullptr;
    nextWordBtnGo = nextWordBtn ? nextWordBtn->gameObject() : nullptr;
    // The listeners on the buttons and the input field are not unsubscribed in OnDestroy, so they
    // hold this reference and test it on every call instead of capturing a bare pointer.
    ComponentRef<SearchPanelManager> self(this);
    if (searchButton)
        searchButton->onClick.Subscribe([self] {
            if (SearchPanelManager* m = self.get())
                m->OnSearchBtn();
        });
    if (searchInputField)
        searchInputField->onEndEdit.Subscribe([self](const std::string& _text) {
            SearchPanelManager* m = self.get();
            if (!m)
                return;
            // Escape while typing closes the panel rather than searching the restored word.
            if (m->searchInputField && m->searchInputField->wasCanceled()) {
                // The test of open keeps the panel from being closed a second time if OnKey has
                // already handled the same key press.
                if (m->open) {
                    m->CloseSearchPanel();
                    m->SetNarrationFlag(false);
                }
                return;
            }
            m->OnSearch(_text);
        });
    if (prevWordBtn) {
        prevWordBtn->onClick.Subscribe([self] {
            if (SearchPanelManager* m = self.get())
                m->OnWordArrowBtn(false);
        });
        // Both arrows stay disabled until OnSearch finds at least one match.
        prevWordBtn->interactable = false;
    }
    if (nextWordBtn) {
        nextWordBtn->onClick.Subscribe([self] {
            if (SearchPanelManager* m = self.get())
                m->OnWordArrowBtn(true);
        });
        nextWordBtn->interactable = false;
    }
}

// Lays the support text exactly over the unscrolled book text, with the same size, font and font
// size. With centred pivots, a view 400 high and a text 1000 high, the centre moves by (400 -
// 1000) * 0.5 = -300, which puts the text's top at -300 + 500 = 200, the view's upper edge.
void SearchPanelManager::SetOnPosition() {
    FindRefs();
    if (!bookMgr || !bookMgr->bookTextTransform || !bookMgr->bookScroolRect || !bookSupportTextGo)
        return;
    Object* view = bookMgr->bookScroolRect;
    const Vec2 viewSize = view->Size();
    const Vec2 text = bookMgr->bookTextTransform->Size();
    RectTransform& r = bookSupportTextGo->rect;
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(text);
    // The support text's top meets the scroll view's top, as the book text's does unscrolled; its x
    // is the book text's centre (the text is inset symmetrically in the view).
    r.SetAnchoredPosition(
        {view->rect.anchoredPosition().x, view->rect.anchoredPosition().y + (viewSize.y - text.y) * 0.5f});
    r.localZ = view->rect.localZ;
    if (bookSuppTextJust) {
        bookSuppTextJust->SetFont(bookMgr->bookText->font());
        bookSuppTextJust->SetFontSize(bookMgr->bookText->fontSize());
    }
    // This position and bookSupportStartPosY form a pair taken in the same call. FollowBook works
    // from the difference to them, so changing one without the other would shift the highlight off
    // its word.
    bookStartPosY =
        bookMgr->bookTextContentTransform ? bookMgr->bookTextContentTransform->rect.anchoredPosition().y : 0;
    bookSupportStartPosY = r.anchoredPosition().y;
    bookExtents = text;
}

void SearchPanelManager::LateUpdate(double) {
    FollowBook();
}

void SearchPanelManager::FollowBook() {
    if (!bookMgr || !bookMgr->bookDone || !bookMgr->bookTextContentTransform || !bookSupportTextGo)
        return;
    bookCurrPosY = bookMgr->bookTextContentTransform->rect.anchoredPosition().y;
    // Applies the book's scroll distance to the support text: with a book start of 0, a current
    // position of 120 and a support start of -300, the result is 120 - 0 - 300 = -180.
    bookSupportCurrPosY = bookCurrPosY - bookStartPosY + bookSupportStartPosY;
    bookSupportTextGo->rect.SetAnchoredY(bookSupportCurrPosY);
    // The support text is outside the view's mask: a highlight scrolled out of the view is hidden
    // instead of floating over the parchment's margin.
    if (searchEvidenceImgGo && bookMgr->bookScroolRect) {
        const Rect view = bookMgr->bookScroolRect->WorldRect();
        const Rect h = searchEvidenceImgGo->WorldRect();
        // Both edges must lie within the view, so a highlight that is only partly scrolled out is
        // hidden too. The half unit of tolerance keeps one that sits exactly on the border visible
        // despite rounding.
        const bool inside = h.y >= view.y - 0.5f && h.yMax() <= view.yMax() + 0.5f;
        if (searchEvidenceImgGo->activeSelf() != inside)
            searchEvidenceImgGo->SetActive(inside);
    }
}

void SearchPanelManager::ShowControls(bool _shown) {
    for (Object* o : {searchInputFieldGo, searchButtonGo, resultsTextGo, prevWordBtnGo, nextWordBtnGo})
        if (o)
            o->SetActive(_shown);
}

// The fill restarts from 0 even if a closing animation was still running. The open flag is set at
// once, so OnKey treats the panel as open while it is still unrolling.
void SearchPanelManager::OpenSearchPanel() {
    FindRefs();
    ShowControls(false);
    panelCurrentAnimPercent = 0;
    if (backImage)
        backImage->SetFillAmount(0);
    isPanelOpening = true;
    isPanelClosing = false;
    open = true;
}

// The fill percentage is not reset here, so closing a half-opened panel runs back from where it
// stands: from 0.4 at the default speed that takes 0.4 / 2.5 = 0.16 seconds. The results and the
// highlight are left as they are.
void SearchPanelManager::CloseSearchPanel() {
    FindRefs();
    ShowControls(false);
    isPanelClosing = true;
    isPanelOpening = false;
    open = false;
}

void SearchPanelManager::Update(double _dt) {
    if (isPanelOpening) {
        panelCurrentAnimPercent = std::min(1.0f, panelCurrentAnimPercent + float(_dt) * panelAnimSpeed);
        if (backImage)
            backImage->SetFillAmount(panelCurrentAnimPercent);
        if (panelCurrentAnimPercent >= 1) {
            // The controls were hidden when the opening began and return only with the full
            // background. The input field is activated after that, once its object is active
            // again.
            ShowControls(true);
            if (searchInputField)
                searchInputField->ActivateInputField();
            isPanelOpening = false;
        }
    } else if (isPanelClosing) {
        panelCurrentAnimPercent = std::max(0.0f, panelCurrentAnimPercent - float(_dt) * panelAnimSpeed);
        if (backImage)
            backImage->SetFillAmount(panelCurrentAnimPercent);
        if (panelCurrentAnimPercent <= 0)
            isPanelClosing = false;
    }
}

void SearchPanelManager::OnSearchBtn() {
    if (searchInputField && int(utf8::Count(searchInputField->text())) >= minSearchLength)
        OnSearch(searchInputField->text());
}

// Replaces the previous results with those for a new word. The comparison is byte for byte, so it
// is case-sensitive. Each line is searched by itself and counted once, however often it holds the
// word, and a word shorter than the minimum leaves the old results untouched.
void SearchPanelManager::OnSearch(const std::string& _wordToSearch) {
    if (_wordToSearch.empty() || int(utf8::Count(_wordToSearch)) < minSearchLength)
        return;
    FindRefs();
    if (!bookMgr || !bookMgr->bookText)
        return;
    DestroySearchImgGo();
    if (bookSupportTextGo)
        bookSupportTextGo->SetAsLastSibling();
    // With the focus at -1, the first step forward computes (-1 + 1) mod n = 0 and lands on the
    // first match.
    currentResultFocus = -1;
    focusStart = -1;

    TextJustified& book = *bookMgr->bookText;
    if (bookSuppTextJust)
        bookSuppTextJust->SetFontSize(book.fontSize());
    bookExtents = bookMgr->bookTextTransform ? bookMgr->bookTextTransform->Size() : Vec2{0, 0};
    tgs = book.GetGenerationSettings(bookExtents);

    // The lines as the book lays out and draws them: the justified copy, broken where the book
    // breaks it. Line starts are character boundaries, so no line holds half a character.
    const std::string& shown = book.DrawnText();
    const TextLayout& layout = book.Layout();
    BookResearchResults r;
    r.wordToSearch = _wordToSearch;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // The start is limited to the string's size because substr throws when it begins past the
        // end.
        const size_t from = std::min(size_t(layout.lines[i].startCharIdx), shown.size());
        const size_t to = i + 1 < layout.lines.size()
                              ? std::min(size_t(layout.lines[i + 1].startCharIdx), shown.size())
                              : shown.size();
        r.linesOfPages.push_back(shown.substr(from, to - from));
        // A valid UTF-8 word can only match on whole characters of a valid UTF-8 line.
        if (r.linesOfPages.back().find(_wordToSearch) != std::string::npos)
            r.lineIndexes.push_back(int32_t(i));
    }
    // Must stay equal to the size of lineIndexes: EvidenceText checks the focus against this count
    // and then indexes the vector without a further test.
    r.matchesAmount = int32_t(r.lineIndexes.size());
    results = std::move(r);
    const bool any = results.matchesAmount > 0;
    if (prevWordBtn)
        prevWordBtn->interactable = any;
    if (nextWordBtn)
        nextWordBtn->interactable = any;
    ShowCount();
}

// Steps the focus with wrap-around. With 5 matches, going forward from 4 gives 5 mod 5 = 0 and
// going back from 0 gives 4. Going back without a focus selects 0 directly, since -2 mod 5 would
// land on 3.
void SearchPanelManager::OnWordArrowBtn(bool _next) {
    if (results.matchesAmount <= 0)
        return;
    const float n = float(results.matchesAmount);
    if (_next)
        currentResultFocus = int32_t(MathMod(float(currentResultFocus + 1), n));
    else if (currentResultFocus < 0)
        currentResultFocus = 0;
    else
        currentResultFocus = int32_t(MathMod(float(currentResultFocus - 1), n));
    // The book manager is called before the highlight is made, so that FollowBook, run inside
    // EvidenceText, works with whatever scroll position this call leaves.
    if (bookMgr)
        bookMgr->SetBookOnSearchedWord();
    EvidenceText();
}

// Builds the highlight for the focused match. The old one goes first, so each early return below
// leaves no highlight rather than one on the wrong word.
void SearchPanelManager::EvidenceText() {
    DestroySearchImgGo();
    if (!bookMgr || !bookMgr->bookText || !bookSupportTextGo || currentResultFocus < 0 ||
        currentResultFocus >= results.matchesAmount)
        return;
    TextJustified& book = *bookMgr->bookText;
    const int line = results.lineIndexes[size_t(currentResultFocus)];
    const TextLayout& layout = book.Layout();
    // The book may have been laid out again since the search, with fewer lines than the stored
    // results refer to.
    if (line >= layout.lineCount())
        return;
    const std::string& L = results.linesOfPages[size_t(line)];
    const size_t at = L.find(results.wordToSearch);
    if (at == std::string::npos)
        return;
    // Turns the position within the line into byte offsets in the whole drawn text. For a line
    // starting at byte 200 with a six-byte word at 12, the range is 212 up to but not including
    // 218. Only the first occurrence in the line is marked.
    const int from = layout.lines[size_t(line)].startCharIdx + int(at);
    const int to = from + int(results.wordToSearch.size());
    Rect box;
    if (!book.GlyphBox(from, to, box)) {
        Log::Warning("SearchPanelManager: \"{}\" on line {} is not on one drawn line", results.wordToSearch,
                     line);
        return;
    }
    focusStart = from;
    // The glyph box is in the book text's local space; the support text has the same size and
    // follows the text, so the box goes on it by its offset from the text's bottom-left corner.
    const Rect bookLocal = bookMgr->bookTextTransform->LocalRect();
    Object* h = Object::Create("SearchEvidenceImgGo", bookSupportTextGo);
    // Anchors and pivot all sit in the bottom-left corner, so the position below is simply the
    // distance from that corner: a box at x = -150 in a text whose local left edge is -200 is
    // placed at 50.
    h->rect.SetAnchors({0, 0}, {0, 0});
    h->rect.SetPivot({0, 0});
    h->rect.SetSizeDelta({box.width, box.height});
    h->rect.SetAnchoredPosition({box.x - bookLocal.x, box.y - bookLocal.y});
    h->rect.SetLocalScale({1, 1, 1});
    h->rect.localZ = 0;
    auto* img = h->AddComponent<Image>();
    img->SetColor(kEvidenceColor);
    // Keeps the highlight from taking pointer input meant for what lies under it.
    img->SetRaycastTarget(false);
    searchEvidenceImgGo = h;
    // Aligns the support text and hides a highlight outside the view right away, without waiting
    // for the next LateUpdate.
    FollowBook();
    ShowCount();
}

// Can be called when there is no highlight. The pointer is cleared along with the object because
// FollowBook tests it every frame.
void SearchPanelManager::DestroySearchImgGo() {
    if (searchEvidenceImgGo)
        Object::Destroy(searchEvidenceImgGo);
    searchEvidenceImgGo = nullptr;
    focusStart = -1;
}

// Shows the bare total until a match is focused, then a position counted from 1, such as "3/12".
// Text of more than three characters gets the smaller font, so "3/9" is drawn at 18 and "3/12" at
// 14.
void SearchPanelManager::ShowCount() {
    if (!resultsText)
        return;
    std::string s = std::to_string(results.matchesAmount);
    if (currentResultFocus >= 0)
        s = std::to_string(currentResultFocus + 1) + "/" + s;
    resultsText->SetText(s);
    resultsText->SetFontSize(s.size() > 3 ? 14 : 18);
}

// Looks the narration up under the book on each call and does nothing when there is none or when
// its callback is not set.
void SearchPanelManager::SetNarrationFlag(bool _active) {
    NarrativeManager* n =
        bookMgr ? bookMgr->object().GetComponentInChildren<NarrativeManager>(true) : nullptr;
    if (n && n->links.SetSearchActive)
        n->links.SetSearchActive(_active);
}

// Keys count only while a finished book is showing. A closed panel reacts to its two opening keys
// alone, and the return after them keeps the opening key from also being handled as a command of
// the open panel.
void SearchPanelManager::OnKey(const std::string& _key) {
    if (!bookMgr || !bookMgr->bookDone || !bookMgr->panelContainer ||
        !bookMgr->panelContainer->activeInHierarchy())
        return;
    if (!open) {
        if (_key == "Ctrl+F" || _key == "/") {
            OpenSearchPanel();
            SetNarrationFlag(true);
        }
        return;
    }
    if (_key == "Escape") {
        CloseSearchPanel();
        SetNarrationFlag(false);
    } else if (_key == "F3" || _key == "Down" || _key == "Right") {
        OnWordArrowBtn(true);
    } else if (_key == "Shift+F3" || _key == "Up" || _key == "Left") {
        OnWordArrowBtn(false);
    } else if (_key == "Return" || _key == "Keypad Enter") {
        // Searching again resets the focus, so the next step forward starts from the first match.
        OnSearchBtn();
    }
}

}  // namespace fb
