#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "audio/NarrativeManager.h"
#include "platform/ui/Templates.h"
#include "presentation/BookManager.h"
#include "presentation/NodeAudioLinks.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/PresentationComponents.h"

namespace fb {
namespace {

struct NodeScene : test::UiScene {
    BookManager* book = nullptr;
    NodeControlsManager* ctrls = nullptr;
    NarrativeManager* narrative = nullptr;
    NodeScene() {
        RegisterPresentationComponents();
        Object* b = Templates::Instantiate("Book", canvasObj);
        book = b->GetComponent<BookManager>();
        book->InitBook("Una notte senza luna. ** Il mare taceva.");
        narrative = b->Find("NarrativeMgr")->AddComponent<NarrativeManager>();
        ctrls = Templates::Instantiate("NodeControlsPanel", canvasObj)->GetComponent<NodeControlsManager>();
        ctrls->InitNodeCtrlsMgr(false);
        LinkNodeAudio(ctrls, book, narrative, nullptr);
        ctrls->SetBookChoicesRefsAndStart(nullptr, book);
    }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) world.Tick(1.0 / 60.0);
    }
};

TEST(NodeAudioLinks, AudioSwitchPausesAndResumesTheNarrationAndItsEndFlashesTheChoices) {
    NodeScene s;
    s.narrative->narrativeLoaded = true;  // as when its clip has been set
    s.Frames(5);
    ASSERT_TRUE(s.book->bookDone);
    // The book showed the voice panel once the narration was there.
    EXPECT_TRUE(s.book->object().Find("PanelContainer/VoiceCtrlPanel")->activeSelf());

    s.narrative->isPlayingNarrative = true;
    s.ctrls->OnAudioOnBtn();  // audio off
    EXPECT_FALSE(s.narrative->isPlayingNarrative);
    EXPECT_TRUE(s.ctrls->isPausingNarrative);
    s.ctrls->OnAudioOffBtn();  // audio on
    EXPECT_TRUE(s.narrative->isPlayingNarrative);
    EXPECT_FALSE(s.ctrls->isPausingNarrative);

    // The voice panel's pause sets the controls' flag.
    s.narrative->links.SetIsPausingNarrative(true);
    EXPECT_TRUE(s.ctrls->isPausingNarrative);

    // The narration's end: a flash while the controls are hidden, none during a tap fade.
    EXPECT_TRUE(s.narrative->links.CanFlashChoicesIcon());
    s.narrative->links.FlashChoicesIconAtBookAudioEnd();
    EXPECT_TRUE(s.ctrls->mustShowChoicesBtnForCircular);
    EXPECT_FALSE(s.narrative->links.CanFlashChoicesIcon());

    // The back button of the book brings the controls back.
    s.ctrls->OnBookBtn();
    EXPECT_FALSE(s.ctrls->object().Find("ContainerPanel")->activeSelf());
    s.book->HideBookPanel();
    EXPECT_TRUE(s.ctrls->object().Find("ContainerPanel")->activeSelf());

    // A narration that goes first leaves the controls working without it.
    Object::Destroy(s.narrative);
    s.Frames(1);
    EXPECT_FALSE(s.ctrls->links.hasNarrative());
    s.ctrls->OnAudioOnBtn();
    EXPECT_TRUE(s.ctrls->audioPausePressed);
}

}  // namespace
}  // namespace fb
