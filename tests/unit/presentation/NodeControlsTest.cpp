/*
 * Drives the node's control panel frame by frame and checks the alpha of its buttons, the
 * manager's state flags and the callbacks it makes. A scene instantiates the panel, initialises
 * the manager and then starts it; until that start, taps have no effect. Three kinds of fade share
 * the same controls: the tap fade over all of them, the blinking of the choices control, and the
 * short fade of the audio switch. Much of the testing is about which one gives way when they meet.
 * Narration, soundscape and choice voices are replaced by lambdas in the links.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/PresentationComponents.h"

namespace fb {
namespace {

// Sixty frames make a second, so the frame counts below read as time: 30 is half a second, 90 is
// one blink.
constexpr double kDt = 1.0 / 60.0;

// _circular is passed on to the manager's initialisation. With _start false the last step is left
// to the test, which can then look at the panel before it is started.
struct ControlsScene : test::UiScene {
    Object* panel = nullptr;
    NodeControlsManager* mgr = nullptr;
    explicit ControlsScene(bool _circular = false, bool _start = true) {
        RegisterPresentationComponents();
        panel = Templates::Instantiate("NodeControlsPanel", canvasObj);
        mgr = panel ? panel->GetComponent<NodeControlsManager>() : nullptr;
        // Leaves mgr null so that the test's own assertion reports the missing panel instead of
        // the constructor crashing.
        if (!mgr)
            return;
        mgr->InitNodeCtrlsMgr(_circular);
        if (_start)
            mgr->SetBookChoicesRefsAndStart(nullptr, nullptr);
    }
    void Frames(int _n) {
        for (int i = 0; i < _n; ++i) world.Tick(kDt);
    }
    // An empty name gives the path "ContainerPanel/", which the tests use to reach the container
    // itself.
    Object* Ctrl(const char* _name) { return panel->Find(std::string("ContainerPanel/") + _name); }
    float Alpha(const char* _name) { return NodeControlsManager::AlphaOf(Ctrl(_name)); }
    bool Tap() { return events->Click(Ctrl("")); }
    // How many times the control's alpha reached 1 over _frames frames.
    int Blinks(const char* _name, int _frames) {
        // Counts rising edges: up remembers the previous frame, so a hold of many frames at full
        // alpha counts once. An alpha already at 1 on the first frame counts as a blink.
        int count = 0;
        bool up = false;
        for (int i = 0; i < _frames; ++i) {
            Frames(1);
            bool full = Alpha(_name) >= 1.0f;
            if (full && !up)
                ++count;
            up = full;
        }
        return count;
    }
};

TEST(NodeControls, TapShowsEveryControlForOnePlusThreePlusOneSecondsAndIgnoresTapsMeanwhile) {
    ControlsScene s(false, false);
    ASSERT_TRUE(s.mgr);
    // Not loaded yet: a tap does nothing.
    s.mgr->OnFullBtn();
    s.Frames(30);
    EXPECT_EQ(s.Alpha("SaveButton"), 0.0f);
    EXPECT_FALSE(s.mgr->isTapFadeRunning());

    s.mgr->SetBookChoicesRefsAndStart(nullptr, nullptr);
    ASSERT_TRUE(s.events->Click(s.panel->Find("ContainerPanel")));
    EXPECT_TRUE(s.mgr->fadingOn);
    // Half of the one-second fade in gives an alpha of 0.5. The tolerance is just over one frame's
    // step, 1/60 or about 0.017.
    s.Frames(30);
    EXPECT_NEAR(s.Alpha("MainMenuButton"), 0.5f, 0.02f);
    s.mgr->OnFullBtn();  // ignored while fading in
    s.Frames(30);
    for (const char* c : {"SaveButton", "MainMenuButton", "OptionButton", "AudioBtnOn", "BookButtonSlashed",
                          "ChoicesButton", "ChoicesButton/ChoiceIcon", "FateImage", "FateImage/FateText"})
        EXPECT_EQ(s.Alpha(c), 1.0f) << c;
    EXPECT_TRUE(s.mgr->waitingOn);
    // 60 frames have passed, so this stops at 239, one short of the end of the hold at 240. The
    // two frames after the ignored tap cross it, and 57 more reach 298, where the fade out has
    // almost finished.
    s.Frames(179);
    s.mgr->OnFullBtn();  // ignored while holding
    EXPECT_EQ(s.Alpha("OptionButton"), 1.0f);
    s.Frames(2);
    EXPECT_TRUE(s.mgr->fadingOff);
    s.Frames(57);
    EXPECT_GT(s.Alpha("OptionButton"), 0.0f);
    s.Frames(3);  // 5 s in all, give or take the one frame that summing frame times may add
    EXPECT_EQ(s.Alpha("OptionButton"), 0.0f);
    EXPECT_FALSE(s.mgr->isTapFadeRunning());
    // A new tap after the fade starts another.
    s.mgr->OnFullBtn();
    EXPECT_TRUE(s.mgr->fadingOn);
}

TEST(NodeControls, CircularNodeBlinksTheChoicesControlThreeTimesThenLeavesItHidden) {
    ControlsScene s(true);
    ASSERT_TRUE(s.mgr);
    EXPECT_TRUE(s.mgr->mustShowChoicesBtnForCircular);
    // One blink: 0.5 s in, 0.5 s held, 0.5 s out.
    EXPECT_EQ(s.Blinks("ChoicesButton", 5 * 90), 3);
    EXPECT_FALSE(s.mgr->mustShowChoicesBtnForCircular);
    EXPECT_EQ(s.Alpha("ChoicesButton"), 0.0f);
    EXPECT_EQ(s.Alpha("ChoicesButton/ChoiceIcon"), 0.0f);
    EXPECT_EQ(s.Alpha("SaveButton"), 0.0f);  // the rest stays hidden
}

TEST(NodeControls, OneBlinkLastsOneAndAHalfSeconds) {
    ControlsScene s(true);
    ASSERT_TRUE(s.mgr);
    s.Frames(30);
    EXPECT_EQ(s.Alpha("ChoicesButton"), 1.0f);
    s.Frames(30);
    EXPECT_EQ(s.Alpha("ChoicesButton"), 1.0f);
    // Frame 88 of the 90 in a blink, where a little alpha is left.
    s.Frames(28);
    EXPECT_GT(s.Alpha("ChoicesButton"), 0.0f);
    s.Frames(3);
    // Not compared with zero, because by frame 91 the next blink may have begun to rise.
    EXPECT_LT(s.Alpha("ChoicesButton"), 0.1f);
    EXPECT_EQ(s.mgr->circularCurrentCycle, 1);
}

TEST(NodeControls, NarrationEndBlinksChoicesOnlyWhenTheControlsAreHidden) {
    ControlsScene s;
    ASSERT_TRUE(s.mgr);
    s.mgr->FlashChoicesIconAtBookAudioEnd();
    EXPECT_EQ(s.Blinks("ChoicesButton", 5 * 90), 3);

    // Ten frames into the tap fade the controls are on their way in, so the request to flash must
    // leave the flag unset.
    s.mgr->OnFullBtn();
    s.Frames(10);
    s.mgr->FlashChoicesIconAtBookAudioEnd();
    EXPECT_FALSE(s.mgr->mustShowChoicesBtnForCircular);
}

TEST(NodeControls, AudioSwitchFadesByItselfButFollowsTheTapFade) {
    ControlsScene s;
    ASSERT_TRUE(s.mgr);
    // The handlers are named after the button that is pressed: pressing AudioBtnOn turns the audio
    // off and puts AudioBtnOff in its place.
    s.mgr->OnAudioOnBtn();  // audio off
    EXPECT_TRUE(s.mgr->audioPausePressed);
    EXPECT_FALSE(s.Ctrl("AudioBtnOn")->activeSelf());
    EXPECT_TRUE(s.Ctrl("AudioBtnOff")->activeSelf());
    EXPECT_EQ(s.Alpha("AudioBtnOff"), 1.0f);
    // The switch fades out in half a second, so 15 frames leave it at 0.5, and one frame beyond 30
    // absorbs rounding in the summed times.
    s.Frames(15);
    EXPECT_NEAR(s.Alpha("AudioBtnOff"), 0.5f, 0.03f);
    s.Frames(16);
    EXPECT_EQ(s.Alpha("AudioBtnOff"), 0.0f);
    EXPECT_EQ(s.Alpha("SaveButton"), 0.0f);

    s.mgr->OnFullBtn();
    s.Frames(30);
    s.mgr->OnAudioOffBtn();  // audio on, during the tap fade
    EXPECT_FALSE(s.mgr->audioPausePressed);
    EXPECT_FALSE(s.mgr->btnAudioOnFadingOff);
    // During a tap fade the button swapped in takes the alpha shared by the other controls and
    // starts no fade of its own. SaveButton serves as the reference for that alpha.
    EXPECT_NEAR(s.Alpha("AudioBtnOn"), s.Alpha("SaveButton"), 1e-6);
    s.Frames(20);
    EXPECT_NEAR(s.Alpha("AudioBtnOn"), s.Alpha("SaveButton"), 1e-6);
}

TEST(NodeControls, AudioOffTurnsAChoiceVoiceHoldIntoAPauseThatAudioOnResumes) {
    ControlsScene s;
    ASSERT_TRUE(s.mgr);
    // The narration starts out silent because a choice voice is holding it. The lambdas below read
    // and change these locals, so they act as the narration's state.
    bool playing = false, held = true;
    int narrationToggles = 0, soundscapeToggles = 0, voicesStopped = 0;
    s.mgr->links.hasNarrative = [] { return true; };
    s.mgr->links.isPlayingNarrative = [&] { return playing; };
    s.mgr->links.isPausedForChoiceVoice = [&] { return held; };
    s.mgr->links.ClearPausedForChoiceVoice = [&] { held = false; };
    s.mgr->links.PlayPauseNarrative = [&] {
        ++narrationToggles;
        playing = !playing;
    };
    s.mgr->links.hasSoundscape = [] { return true; };
    s.mgr->links.PlayPauseSoundscape = [&] { ++soundscapeToggles; };
    s.mgr->links.StopChoiceVoices = [&] { ++voicesStopped; };

    s.mgr->OnAudioOnBtn();  // off
    EXPECT_FALSE(held);
    EXPECT_EQ(narrationToggles, 0);  // it was not playing: it stays paused
    // The hold has become a pause by the player. This flag is what lets the next press resume a
    // narration that was not playing when the audio went off.
    EXPECT_TRUE(s.mgr->isPausingNarrative);
    EXPECT_EQ(voicesStopped, 1);
    EXPECT_EQ(soundscapeToggles, 1);

    s.mgr->OnAudioOffBtn();  // on
    EXPECT_EQ(narrationToggles, 1);
    EXPECT_TRUE(playing);
    EXPECT_FALSE(s.mgr->isPausingNarrative);
    // The soundscape is toggled on each press, off and on alike, whatever the narration does.
    EXPECT_EQ(soundscapeToggles, 2);

    s.mgr->OnAudioOnBtn();  // off while playing: paused by the player
    EXPECT_FALSE(playing);
    EXPECT_TRUE(s.mgr->isPausingNarrative);
}

TEST(NodeControls, NodeWithoutBookShowsTheSlashedBookAndItsButtonDoesNothing) {
    ControlsScene s;
    ASSERT_TRUE(s.mgr);
    EXPECT_TRUE(s.Ctrl("BookButtonSlashed")->activeSelf());
    EXPECT_FALSE(s.Ctrl("BookButton")->activeSelf());
    // The scene was started with a null book and a null choices manager, so both handlers must
    // return without hiding the panel.
    s.mgr->OnBookBtn();
    EXPECT_TRUE(s.Ctrl("")->activeSelf());  // the controls stay
    s.mgr->OnChoicesBtn();                  // no choices manager either
    EXPECT_TRUE(s.Ctrl("")->activeSelf());
}

TEST(NodeControls, SaveButtonAndFateMark) {
    ControlsScene s;
    ASSERT_TRUE(s.mgr);
    // The red cross is shown exactly while saving is not allowed.
    s.mgr->SetSaveBtnInteractable(false);
    EXPECT_TRUE(s.Ctrl("SaveButton/RedXImg")->activeSelf());
    s.mgr->SetSaveBtnInteractable(true);
    EXPECT_FALSE(s.Ctrl("SaveButton/RedXImg")->activeSelf());
    s.mgr->SetIconFateTextFont(24, FontStyle::Bold);
    s.mgr->SetIconFateText("∞");
    auto* t = s.Ctrl("FateImage/FateText")->GetComponent<Text>();
    EXPECT_EQ(t->text(), "∞");
    EXPECT_EQ(t->fontSize(), 24);
    EXPECT_EQ(t->fontStyle(), FontStyle::Bold);
}

}  // namespace
}  // namespace fb
