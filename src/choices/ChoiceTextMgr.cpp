/*
 * Shows a choice's text in pages and plays its voice. InitChoiceText collects the surrounding
 * objects, binds the buttons and calls ResizeChoiceText, which splits the text into words and lets
 * AddWords build pages by measuring them on a separate Text. Clicking the text turns the pages.
 * The voice shares the button's audio source and holds the narration back: isVoicePlaying records
 * that state, and a second click or the end of the clip, noticed in Update, lets the narration go
 * on.
 */
#include "choices/ChoiceTextMgr.h"

#include "core/AssetsBundleLoader.h"

#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoicesManager.h"
#include "core/GameControl.h"
#include "core/NodeManager.h"
#include "core/NodeNarration.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fb {
namespace {
// Text made of whitespace alone gives an empty string.
std::string TrimSpaces(const std::string& _s) {
    size_t a = _s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    size_t b = _s.find_last_not_of(" \t\r\n");
    return _s.substr(a, b - a + 1);
}
}  // namespace

// An unknown size keeps the current font size, so a bad setting changes nothing.
int ChoiceTextMgr::FontSizeFor(int32_t _textSize, int _current) {
    switch (_textSize) {
        case 0:
            return 26;
        case 1:
            return 31;
        case 2:
            return 36;
        case 3:
            return 40;
        default:
            return _current;
    }
}

// Any state other than Unselected locks the voice button, which is stricter than the icon's test
// for Selected. With no node it is unlocked.
bool ChoiceTextMgr::Locked() const {
    auto* gc = GameControl::instance;
    auto* n = gc ? gc->nodeMgr.get() : nullptr;
    return n && n->choiceState != ChoiceState::Unselected;
}

void ChoiceTextMgr::InitChoiceText(const std::string& _choiceTextString, const std::string& _choiceVoicePath,
                                   int32_t _choiceId) {
    auto* gc = GameControl::instance;
    btnMgr = gameObject()->GetComponentInParent<ChoiceButtonMgr>();
    // Taken from the button when there is one, which is why ChoiceButtonMgr sets choicesMgr before
    // it initialises the text.
    choiceMgr = btnMgr ? btnMgr->choicesMgr : gameObject()->GetComponentInParent<ChoicesManager>();
    voiceAudio = gameObject()->GetComponentInParent<AudioSourceComponent>();
    auto* node = gc ? gc->nodeMgr.get() : nullptr;
    narrativeMgr = node ? node->narrationHold : nullptr;
    // Without a GameControl the size falls back to 1, which FontSizeFor maps to 31.
    choiceTextSize = gc ? static_cast<int32_t>(gc->GetCurrentTextSize()) : 1;

    choiceTextString = _choiceTextString;
    choiceVoicePath = _choiceVoicePath;
    choiceId = _choiceId;
    choiceText = gameObject()->GetComponent<Text>();
    Object* parent = gameObject()->parent();
    // The template places the pulsating hint and the voice button beside this text, under the
    // parent; the clickable area and the measuring text belong to the grandparent.
    Object* grand = parent ? parent->parent() : nullptr;
    choiceTextBtn = grand ? grand->GetComponent<Button>() : nullptr;
    pulsatingTextGo = parent ? parent->Find("PulsatingText") : nullptr;
    Object* vb = parent ? parent->Find("ChoiceVoiceButton") : nullptr;
    voiceBtn = vb ? vb->GetComponent<Button>() : nullptr;
    voiceBtnImg = vb ? vb->GetComponent<Image>() : nullptr;
    if (Object* m = grand ? grand->Find("MeasureText") : nullptr)
        guiTextObj = m->GetComponent<Text>();

    voiceBtnSpriteOff = Sprite::Load("Menu/ChoiceVoiceOff");
    voiceBtnSpriteOn = Sprite::Load("Menu/ChoiceVoiceOn");
    if (voiceBtnImg && voiceBtnSpriteOff)
        voiceBtnImg->SetSprite(*voiceBtnSpriteOff);
    // The handlers are bound once, so a repeated initialisation does not make one click turn two
    // pages.
    if (!bound) {
        bound = true;
        if (voiceBtn)
            voiceBtn->onClick.Subscribe([this] { ChoiceVoiceBtnClick(); });
        if (choiceTextBtn)
            choiceTextBtn->onClick.Subscribe([this] { ChoiceBtnTextClick(); });
    }
    // Needs choiceTextString and guiTextObj, both set above, because the pages are measured here.
    ResizeChoiceText(choiceTextSize);
    StartRoutine(VoiceLoading());
    ShowPage(0);
    if (choiceText) {
        choiceText->SetEnabled(true);
        choiceText->SetRaycastTarget(true);
    }
}

// Writes the candidate into the measuring text and reads its width, leaving the visible text
// untouched. Without that object the width is 0, so no line is ever broken and everything lands on
// one page.
float ChoiceTextMgr::Measure(const std::string& _candidate) {
    if (!guiTextObj)
        return 0;
    guiTextObj->SetText(_candidate);
    return guiTextObj->preferredWidth();
}

void ChoiceTextMgr::ResizeChoiceText(int32_t _choiceTextSize) {
    choiceTextSize = _choiceTextSize;
    // The measuring text gets the same font size as the visible one; otherwise the breaks would
    // not match what is drawn.
    targetFontSize = FontSizeFor(_choiceTextSize, targetFontSize);
    if (choiceText) {
        choiceText->SetText("");
        choiceText->SetFontSize(targetFontSize);
    }
    if (guiTextObj)
        guiTextObj->SetFontSize(targetFontSize);
    // Pages are rebuilt from the full string, because a new font size moves every break. The
    // reader returns to the first page.
    choiceTextPages.clear();
    words.clear();
    size_t start = 0;
    for (;;) {
        size_t at = choiceTextString.find(' ', start);
        words.push_back(
            choiceTextString.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    // Read at each resize. If there is no visible text the width is 0.
    lineWidth = choiceText ? choiceText->gameObject()->Size().x : 0;
    AddWords(words);
    ShowPage(0);
    if (pulsatingTextGo) {
        pulsatingTextGo->SetActive(false);
        if (choiceTextPages.size() > 1)
            pulsatingTextGo->SetActive(true);
    }
}

void ChoiceTextMgr::AddWords(const std::vector<std::string>& _words) {
    // Pages of at most two lines. A word wider than the whole line stays on its own line rather
    // than being lost or looping: only a candidate with something before the word is broken.
    std::string candidate;
    // Counts line breaks on the current page: the first starts the second line, the second closes
    // the page.
    int breaks = 0;
    for (size_t k = 0; k < _words.size(); ++k) {
        const std::string w = TrimSpaces(_words[k]);
        candidate = k == 0 ? _words[k] : candidate + " " + w;
        if (k > 0 && Measure(candidate) > lineWidth) {
            // Cuts the last word and its space off again. For "one two three" with w "three", 13
            // characters minus 6 leave "one two".
            std::string shorter = candidate.substr(0, candidate.size() - (w.size() + 1));
            ++breaks;
            if (breaks >= 2) {
                choiceTextPages.emplace_back(shorter);
                if (guiTextObj)
                    guiTextObj->SetText("");
                // The word that did not fit opens the next page through a recursive call. If two
                // words fit on a line, "one two three four five" gives "one two\nthree four" and
                // then "five". Each call passes on fewer words, since k is above 0 here, so the
                // recursion ends.
                AddWords(std::vector<std::string>(_words.begin() + static_cast<long>(k), _words.end()));
                return;
            }
            candidate = shorter + "\n" + w;
            Measure(candidate);
        }
    }
    choiceTextPages.emplace_back(candidate);
}

// An index out of range shows the first page, and without pages the text is emptied.
void ChoiceTextMgr::ShowPage(int _page) {
    if (choiceTextPages.empty()) {
        currentPage = 0;
        if (choiceText)
            choiceText->SetText("");
        return;
    }
    if (_page < 0 || _page >= static_cast<int>(choiceTextPages.size()))
        _page = 0;
    currentPage = _page;
    if (choiceText)
        choiceText->SetText(choiceTextPages[static_cast<size_t>(_page)].pageText);
}

void ChoiceTextMgr::ChoiceBtnTextClick() {
    const int count = static_cast<int>(choiceTextPages.size());
    if (count <= 1)
        return;
    // With three pages the clicks go 0, 1, 2 and back to 0. The pulsating hint is hidden on the
    // last page and returns with the first.
    if (currentPage < count - 1) {
        ShowPage(currentPage + 1);
        if (currentPage == count - 1 && pulsatingTextGo)
            pulsatingTextGo->SetActive(false);
    } else {
        ShowPage(0);
        if (pulsatingTextGo)
            pulsatingTextGo->SetActive(true);
    }
}

Routine ChoiceTextMgr::VoiceLoading() {
    if (!choiceVoicePath.empty()) {
        // Choice voices travel in the character's narrative pack, like the narration; a voice in the
        // built-in resources (tests, tools) is taken too.
        std::optional<AudioClip> fromPack;
        if (auto* gc = GameControl::instance; gc && gc->assetsLoader)
            fromPack = gc->assetsLoader->GetNarrativeAudio(
                choiceVoicePath,
                [this](std::shared_ptr<ResourceArchive> _a) { voiceArchive = std::move(_a); });
        // The built-in resources are tried only when the pack gave nothing. The archive stays in
        // voiceArchive, so it is held as long as this component.
        AudioClip clip = fromPack ? *fromPack : AudioClip::FromResource(choiceVoicePath);
        if (clip) {
            voiceClip = clip;
            if (voiceAudio)
                voiceAudio->SetClip(voiceClip);
            voiceReady = true;
            co_await NextFrame();
            co_return;
        }
    }
    // Reached when there is no path or no clip was found. The button is hidden, and voiceReady is
    // not raised.
    if (voiceBtn)
        voiceBtn->gameObject()->SetActive(false);
    co_await NextFrame();
}

void ChoiceTextMgr::ChoiceVoiceBtnClick() {
    if (!voiceReady || Locked())
        return;
    // A second click acts as stop: the voice ends, and the narration resumes at once.
    if (isVoicePlaying) {
        if (voiceAudio)
            voiceAudio->Stop();
        if (narrativeMgr)
            narrativeMgr->UnpauseNarrativeForChoiceVoice();
        if (voiceBtnImg && voiceBtnSpriteOff)
            voiceBtnImg->SetSprite(*voiceBtnSpriteOff);
        isVoicePlaying = false;
        return;
    }
    // The panel is told while isVoicePlaying is still false, so during that call this button
    // counts as silent.
    if (choiceMgr)
        choiceMgr->OnChoiceTextVoicePlaying(choiceId);
    if (narrativeMgr)
        narrativeMgr->PauseNarrativeForChoiceVoice();
    if (voiceAudio) {
        // The button's source also plays the click sounds: the voice goes back on before it plays.
        voiceAudio->SetClip(voiceClip);
        voiceAudio->Play();
    }
    if (voiceBtnImg && voiceBtnSpriteOn)
        voiceBtnImg->SetSprite(*voiceBtnSpriteOn);
    isVoicePlaying = true;
}

// Unlike a click or the natural end of the clip, this does not resume the narration; that is left
// to the caller.
void ChoiceTextMgr::StopVoiceClip() {
    if (!voiceReady)
        return;
    if (isVoicePlaying && voiceAudio)
        voiceAudio->Stop();
    if (voiceBtnImg && voiceBtnSpriteOff)
        voiceBtnImg->SetSprite(*voiceBtnSpriteOff);
    isVoicePlaying = false;
}

void ChoiceTextMgr::Update(double) {
    auto* gc = GameControl::instance;
    // Outside GameState::Node a silent source is not taken for a finished voice, so the narration
    // is not resumed there.
    if (!gc || gc->gameState != GameState::Node || !isVoicePlaying)
        return;
    if (voiceAudio && voiceAudio->isPlaying())
        return;
    if (voiceBtnImg && voiceBtnSpriteOff)
        voiceBtnImg->SetSprite(*voiceBtnSpriteOff);
    // Cleared together with the resume, so the narration is released once and not on every later
    // frame.
    isVoicePlaying = false;
    if (narrativeMgr)
        narrativeMgr->UnpauseNarrativeForChoiceVoice();
}

}  // namespace fb
