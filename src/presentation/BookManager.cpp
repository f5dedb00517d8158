/*
 * Lays out a story text as a scrolling book and keeps its parchment under the visible part.
 * InitBook finds the widgets and stores the text, and ResizeBook starts a build, which it can
 * repeat for another text size. The build runs over several frames: TextSequence splits the words,
 * waits for WordSequence to put them on the widget, then derives the scroll height, the tiles and
 * the line pitch. bookDone marks the end of a build, and only then does LateUpdate move the tiles.
 */
#include "presentation/BookManager.h"

#include <cmath>

#include "audio/NarrativeManager.h"
#include "core/GameControl.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/device/Log.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "presentation/ParticlesCameraManager.h"
#include "presentation/SearchPanelManager.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {

std::string Trim(const std::string& _s) {
    // A string of nothing but blanks has no first character to keep and comes back empty.
    size_t a = _s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    size_t b = _s.find_last_not_of(" \t\r\n");
    return _s.substr(a, b - a + 1);
}

}  // namespace

// maxLine sets the line pitch as well as the scroll height: Large gives 11 lines, so each takes
// 908 / 11 = 82.5 units.
BookManager::SizeRow BookManager::SizeFor(int32_t _bookTextSize, int _targetFontSize) {
    switch (_bookTextSize) {
        case int32_t(TextSize::Small):
            return {36, 16};
        case int32_t(TextSize::Medium):
            return {41, 12};
        case int32_t(TextSize::Large):
            return {46, 11};
        case int32_t(TextSize::Larger):
            return {55, 10};
        default:
            return {_targetFontSize, 19};
    }
}

void BookManager::InitBook(const std::string& _bookString) {
    bookDone = false;
    // The lookups and the button's subscription are made once, so that a second InitBook on the
    // same book does not make one click close it twice.
    if (!refSetted) {
        panelContainer = object().Find("PanelContainer");
        if (!panelContainer)
            Log::Error("BookManager: the book has no \"PanelContainer\"");
        backBtnGo = panelContainer ? panelContainer->Find("LeftCtrlPanel/BackButton") : nullptr;
        if (auto* b = backBtnGo ? backBtnGo->GetComponent<Button>() : nullptr) {
            // The handler holds a reference it can test instead of a bare this, so a click that
            // comes after the component is gone does nothing.
            ComponentRef<BookManager> self(this);
            b->onClick.Subscribe([self] {
                if (BookManager* m = self.get())
                    m->HideBookPanel();
            });
        }
        clickSound = object().GetComponent<AudioSourceComponent>();
        Object* search = panelContainer ? panelContainer->Find("SearchPanel") : nullptr;
        searchMgr = search ? search->GetComponent<SearchPanelManager>() : nullptr;
        refSetted = true;
    }
    stateSub = Subscription(GameControl::OnChangeState,
                            GameControl::OnChangeState.Subscribe([this] { OnChangeState(); }));

    // Without a GameControl the size already held in bookTextSize is used, Medium at first.
    if (GameControl::instance)
        bookTextSize = int32_t(GameControl::instance->GetCurrentTextSize());
    object().rect.SetAnchoredPosition({0, 0});
    object().rect.localZ = bookZ;

    Object* scroll = object().Find("PanelContainer/BookScrollView");
    bookText = scroll ? scroll->GetComponentInChildren<TextJustified>(true) : nullptr;
    if (!bookText) {
        Log::Error("BookManager: no justified text below \"BookScrollView\"");
        return;
    }
    bookTextTransform = bookText->gameObject();
    bookTextContentTransform = bookTextTransform->parent();
    bookScroolRect = scroll;
    bookScroll = scroll->GetComponent<ScrollRect>();

    // Kept as a member because ResizeBook builds from it again without being given the text.
    bookString = _bookString;
    ResizeBook(bookTextSize);
}

void BookManager::ResizeBook(int32_t _bookTextSize) {
    if (!bookText)
        return;
    maxLine = 19;
    bookTextSize = _bookTextSize;
    SizeRow row = SizeFor(_bookTextSize, targetFontSize);
    maxLine = row.maxLine;
    bookText->SetFontSize(row.fontSize);

    // Raised while the old text is still on the widget, so that listeners can take their marks off
    // the layout they were made for.
    OnBookRebuilding.Raise();
    lastWordDone = false;
    bookDone = false;
    bookText->SetText("");
    // The earlier TextSequence is stopped, so that a quick second change of size does not leave
    // two of them building tiles and heights side by side.
    if (textRoutine)
        StopRoutine(textRoutine);
    textRoutine = StartRoutine(TextSequence(bookString));
}

// The text is taken by value: the coroutine runs on after ResizeBook has returned, and its own
// copy does not depend on bookString staying the same.
Routine BookManager::TextSequence(std::string _text) {
    // 1. The words, and the word sequence that puts them on the widget.
    words.clear();
    size_t i = 0;
    // The bound includes the end of the text, so an empty text gives one empty word. Two blanks in
    // a row give an empty word between them: "a  b" becomes "a", "" and "b".
    while (i <= _text.size()) {
        size_t j = _text.find(' ', i);
        if (j == std::string::npos)
            j = _text.size();
        words.push_back(_text.substr(i, j - i));
        i = j + 1;
    }
    // A spacing for the measuring pass only; step 7 replaces it.
    bookText->SetLineSpacing(0.1f);
    StartRoutine(WordSequence());

    // 2.-3. Laid out: the scroll height follows the number of justified lines.
    co_await Until([this] { return lastWordDone; });
    bookText->DrawnText();  // reading the text completes its justification
    // At Medium a screen holds 12 lines, so 24 lines give 24 * 908 / 12 = 1816 units, two full
    // screens.
    scrollHeight = float(bookText->currentLine) * kScreenUnits / float(maxLine);

    // 4.-5. The parchment tiles.
    panelBackImg = panelContainer ? panelContainer->Find("BackImgPanel") : nullptr;
    auto request = Sprite::LoadAsync("Book/pergamena");
    // The frame keeps the request; the wait looks at it through a plain pointer: a shared_ptr copied
    // into the co_await operand's lambda was released once too often with GCC 12 (AddressSanitizer
    // caught the early free).
    AsyncOperation* pending = request.get();
    co_await Until([pending] { return pending->isDone; });
    if (panelBackImg) {
        panelBackImgSizeDelta = panelBackImg->rect.sizeDelta();
        const float h = panelBackImgSizeDelta.y;
        // Each build makes its own pair of tiles, so those of the previous size have to go first.
        for (Object* old : backImgs) Object::Destroy(old);
        backImgs.clear();
        for (int k = 0; k < 2; ++k) {
            Object* tile = Object::Create("ImgGo_ " + std::to_string(k), panelBackImg);
            tile->rect.SetSizeDelta(panelBackImgSizeDelta);
            tile->rect.SetLocalScale({1, 1, 1});
            // The second tile starts one tile height below the first, so the two join without a
            // gap.
            tile->rect.SetAnchoredPosition({0, k == 0 ? 0.0f : -h});
            auto* img = tile->AddComponent<Image>();
            img->SetRaycastTarget(false);
            // Without its picture (logged by the store) the parchment is a plain tone, so that the
            // dark text stays readable.
            if (request->result)
                img->SetSprite(*request->result);
            else
                img->SetColor({0.87f, 0.80f, 0.64f, 1.0f});
            backImgs.push_back(tile);
        }
    }

    // 6. Content and text take the scroll height and start at the top.
    for (Object* o : {bookTextContentTransform, bookTextTransform}) {
        if (!o)
            continue;
        o->rect.SetSizeWithCurrentAnchors(1, scrollHeight, o->ParentRect());
        o->rect.SetAnchoredY(0);
    }

    // 7. One line of text per scroll line: the line pitch is what the scroll height counts on.
    TextSettings one = bookText->GetGenerationSettings({0, 0});
    one.lineSpacing = 1;
    float skip = TextGenerator::Layout("M", one).lineHeight;
    bookText->SetLineSpacing(skip > 0 ? (kScreenUnits / float(maxLine)) / skip : 1.6f);

    // 8.-10.
    OnBookLaidOut.Raise();
    if (auto* narrative = object().GetComponentInChildren<NarrativeManager>(true))
        narrative->EnableVoicePanel();
    // A finished build leaves the panel hidden, after a change of size as well; ShowBookPanel
    // brings it up.
    if (panelContainer)
        panelContainer->SetActive(false);
    bookDone = true;
}

Routine BookManager::WordSequence() {
    std::string text;
    for (const std::string& w : words) {
        std::string t = Trim(w);
        // A word that is just "**" becomes a line break. Every other word is trimmed and followed
        // by one space, so "One ** two" turns into "One ", a break and "two ".
        if (t == "**") {
            text += "\n";
        } else {
            text += t;
            text += ' ';
        }
    }
    bookText->SetText(text);
    // The flag that TextSequence waits for is raised only at the end of the frame, after the text
    // has been set.
    co_await EndOfFrame();
    lastWordDone = true;
}

int BookManager::lineCount() const {
    return bookText ? bookText->currentLine : 0;
}

namespace {
// The node's particles are not drawn over the open book.
void SetParticlesCamera(bool _active) {
    if (GameControl::instance && GameControl::instance->particlesCameraMgr)
        GameControl::instance->particlesCameraMgr->SetPartcilesCameraActive(_active);
}
}  // namespace

void BookManager::ShowBookPanel() {
    SetParticlesCamera(false);
    object().SetAsLastSibling();
    if (panelContainer)
        panelContainer->SetActive(true);
}

// Undoes ShowBookPanel: the particles camera comes back on and the node controls return, if the
// callback was set.
void BookManager::HideBookPanel() {
    SetParticlesCamera(true);
    if (SetContainerPanelActive)
        SetContainerPanelActive(true);
    if (clickSound)
        clickSound->Play();
    if (panelContainer)
        panelContainer->SetActive(false);
}

void BookManager::LateUpdate(double) {
    // During a build the tiles may be missing or half made, so they are left alone until it ends.
    if (bookDone)
        PlaceTiles();
}

// Lets two tiles cover a text of many screens. The panel follows the content's offset a, and
// within it the tiles move down by whole tile heights. With h = 1000 and a = 2300, k is 2 and the
// tiles go to -2000 and -3000, which puts them at 300 and -700 once the panel's offset is added.
void BookManager::PlaceTiles() {
    if (!panelBackImg || !bookTextContentTransform || backImgs.size() < 2)
        return;
    const float a = bookTextContentTransform->rect.anchoredPosition().y;
    const float h = panelBackImgSizeDelta.y;
    panelBackImg->rect.SetAnchoredPosition({0, a});
    if (h <= 0)
        return;
    float first, second;
    // Pulled down past the top: the second tile goes above the first to fill the space that opens
    // there.
    if (a < 0) {
        first = 0;
        second = h;
    } else if (a > 0 && a < h) {
        first = 0;
        second = -h;
    } else {
        // An offset of exactly 0 also comes here, gives k = 0 and leaves the tiles where they are.
        const float k = std::floor(a / h);
        // Exactly on a band's edge, or past the eighth band: the tiles stay.
        if (a == k * h || k >= 8)
            return;
        first = -k * h;
        second = -(k + 1) * h;
    }
    backImgs[0]->rect.SetAnchoredY(first);
    backImgs[1]->rect.SetAnchoredY(second);
    backImgs[0]->rect.localZ = backImgs[1]->rect.localZ;
}

void BookManager::OnChangeState() {
    if (!GameControl::instance || GameControl::instance->gameState != GameState::ClearingData)
        return;
    // Dropped before Destroy, so that no later state change reaches a book that is already on its
    // way out.
    stateSub.Reset();
    Object::Destroy(gameObject());
}

void BookManager::OnDestroy() {
    stateSub.Reset();
}

}  // namespace fb
