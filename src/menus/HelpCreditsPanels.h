#pragma once
// The help panel (six pages of three pictures with their texts, browsed with two arrows) and the
// credits (a text that climbs by itself under its own music, and can be dragged or wheeled).
#include <array>
#include <string>

#include "platform/object/Component.h"
#include "platform/ui/EventHandlers.h"

namespace fb {

class AudioSourceComponent;
class Button;
class Image;
class MenuManager;
class Text;

class GameHelpPanelManager : public Component {
public:
    const char* TypeName() const override { return "GameHelpPanelManager"; }
    static constexpr int spritesForPage = 3;
    static constexpr int entryCount = 18;
    static constexpr int lastPage = entryCount / spritesForPage - 1;
    struct Entry {
        const char* sprite;
        float scale;
    };
    static const std::array<Entry, entryCount> entries;

    std::array<Image*, 3> images{};
    std::array<Text*, 3> textes{};
    Button* leftBtn = nullptr;
    Button* rightBtn = nullptr;
    int currentPageIndex = 0;

    void ShowPage(int _p);
    void OnArrow(int _step);
    void OnBack();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    bool refSetted = false;
    MenuManager* menuMgr = nullptr;
};

class CreditsPanelManager : public Component {
public:
    const char* TypeName() const override { return "CreditsPanelManager"; }
    static constexpr float speed = 50;
    static constexpr float creditsAudioFadeTime = 0.5f;
    Object* scrollContent = nullptr;
    float currentPosY = 0;
    bool isManualDragging = false;
    bool isBackBtnPressed = false;
    AudioSourceComponent* creditsAudioSource = nullptr;
    float creditsAudioCurrentValue = 0;
    bool fadingOnCreditsAudio = false, fadingOutCreditsAudio = false;

    void OnWheel(float _deltaY);
    void OnBeginManualDrag();
    void OnManualDrag(float _dy);
    void OnEndManualDrag();
    void OnBack();

protected:
    void OnEnable() override;
    void Update(double _dt) override;

private:
    void SetUp();
    bool refSetted = false;
    MenuManager* menuMgr = nullptr;
};

// On the credits' scroll view: hands the wheel and the drags to the panel above it.
class CreditsScrollViewManager : public Component,
                                 public IScrollHandler,
                                 public IBeginDragHandler,
                                 public IDragHandler,
                                 public IEndDragHandler {
public:
    const char* TypeName() const override { return "CreditsScrollViewManager"; }
    CreditsPanelManager* panelMgr = nullptr;
    void OnScroll(const PointerEvent& _e) override;
    void OnBeginDrag(const PointerEvent& _e) override;
    void OnDrag(const PointerEvent& _e) override;
    void OnEndDrag(const PointerEvent& _e) override;

protected:
    void Start() override;
};

}  // namespace fb
