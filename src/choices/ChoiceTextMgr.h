#pragma once
// The text of a normal choice button, cut into pages of at most two lines that the player turns by
// tapping the text, and the choice's recorded voice, which holds the node's narration while it
// plays; starting one voice stops every other.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/ui/Sprite.h"

namespace fb {

class AudioSourceComponent;
class Button;
class ChoiceButtonMgr;
class ChoicesManager;
class Image;
class NodeNarration;
class Text;

class ChoiceTextMgr : public Component {
public:
    const char* TypeName() const override { return "ChoiceTextMgr"; }

    struct ChoiceTextPage {
        explicit ChoiceTextPage(std::string _pageText) : pageText(std::move(_pageText)) {}
        std::string pageText;
    };
    // Choice font size by text size (Small, Medium, Large, Larger).
    static int FontSizeFor(int32_t _textSize, int _current);

    ChoicesManager* choiceMgr = nullptr;
    ChoiceButtonMgr* btnMgr = nullptr;
    std::string choiceTextString;
    std::vector<std::string> words;
    Button* choiceTextBtn = nullptr;
    std::string choiceVoicePath;
    AudioSourceComponent* voiceAudio = nullptr;
    AudioClip voiceClip;
    // The story-pack archive the voice came from, kept while the choice lives.
    std::shared_ptr<class ResourceArchive> voiceArchive;
    bool voiceReady = false;
    NodeNarration* narrativeMgr = nullptr;
    Button* voiceBtn = nullptr;
    Image* voiceBtnImg = nullptr;
    std::optional<Sprite> voiceBtnSpriteOff, voiceBtnSpriteOn;
    bool isVoicePlaying = false;
    int32_t choiceId = 0;
    Text* choiceText = nullptr;
    Object* pulsatingTextGo = nullptr;
    float lineWidth = 0;
    Text* guiTextObj = nullptr;
    int32_t choiceTextSize = 1;
    int32_t targetFontSize = 32;
    std::vector<ChoiceTextPage> choiceTextPages;
    int32_t currentPage = 0;

    void InitChoiceText(const std::string& _choiceTextString, const std::string& _choiceVoicePath,
                        int32_t _choiceId);
    void ResizeChoiceText(int32_t _choiceTextSize);
    void AddWords(const std::vector<std::string>& _words);
    void ChoiceBtnTextClick();
    void ChoiceVoiceBtnClick();
    void StopVoiceClip();

protected:
    void Update(double _dt) override;

private:
    Routine VoiceLoading();
    void ShowPage(int _page);
    float Measure(const std::string& _candidate);
    bool Locked() const;
    bool bound = false;
};

}  // namespace fb
