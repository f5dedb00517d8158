#pragma once
// The node's story text in a book: a scrolling panel of justified text on a parchment, in the text
// size the player chose, opened from the node controls and closed with its back button. It holds
// the narration's voice panel and the search panel; the search hooks in through the two events.
// Created from the template "Book" by the node runtime; removes itself on ClearingData.
#include <functional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/Geometry.h"

namespace fb {

class AudioSourceComponent;
struct RectTransform;
class ScrollRect;
class SearchPanelManager;
class TextJustified;

class BookManager : public Component {
public:
    static constexpr float kScreenUnits = 908;  // height of one screen of the scroll view
    static constexpr float kBookZ = -100;

    struct SizeRow {
        int fontSize;
        int maxLine;
    };
    // Font size and lines per screen of a TextSize; other values keep targetFontSize and 19 lines.
    static SizeRow SizeFor(int32_t _bookTextSize, int _targetFontSize);

    const char* TypeName() const override { return "BookManager"; }

    void InitBook(const std::string& _bookString);
    void ResizeBook(int32_t _bookTextSize);
    void ShowBookPanel();
    void HideBookPanel();
    void SetBookOnSearchedWord() {}

    Object* panelContainer = nullptr;
    Object* panelBackImg = nullptr;
    std::vector<Object*> backImgs;
    Vec2 panelBackImgSizeDelta{0, 0};
    Object* backBtnGo = nullptr;
    float bookZ = kBookZ;
    std::string bookString;
    TextJustified* bookText = nullptr;
    SearchPanelManager* searchMgr = nullptr;  // on "SearchPanel" in the container, when there is one
    Object* bookTextTransform = nullptr;
    Object* bookTextContentTransform = nullptr;
    Object* bookScroolRect = nullptr;
    ScrollRect* bookScroll = nullptr;
    int32_t bookTextSize = int32_t(TextSize::Medium);
    int targetFontSize = 36;
    std::vector<std::string> words;
    int maxLine = 19;
    float scrollHeight = 0;
    bool lastWordDone = false;
    bool bookDone = false;

    // For the search panel: raised before a rebuild (remove highlights) and after every build (place
    // itself for the new layout).
    Event<> OnBookRebuilding;
    Event<> OnBookLaidOut;
    // The node controls shown again when the book closes (set by LinkNodeAudio); skipped when unset.
    std::function<void(bool)> SetContainerPanelActive;

    // The laid-out lines of the book (the search reads them) and their number.
    int lineCount() const;
    bool isBuilding() const { return !bookDone; }

protected:
    void LateUpdate(double _dt) override;
    void OnDestroy() override;

private:
    Routine TextSequence(std::string _text);
    Routine WordSequence();
    void PlaceTiles();
    void OnChangeState();

    AudioSourceComponent* clickSound = nullptr;
    Subscription stateSub;
    bool refSetted = false;
    RoutineId textRoutine = 0;
};

}  // namespace fb
