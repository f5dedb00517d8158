/*
 * Drives NarrativeManager inside a booted game and checks playback position, button state, mixer
 * parameters and the sound actually rendered. Each test gets a new fixture whose SetUp boots the
 * game, writes a sine clip as the voice archive and wires the manager's links to plain flags and
 * counters that the tests read and set. Load comes before playback because it runs the frames in
 * which the clip arrives. From then on time moves only when a test calls Frames, Seconds or
 * RmsOfNext, so a check made straight after a call sees its effect within the same frame.
 */
#include <gtest/gtest.h>

#include "NodeAudioKit.h"
#include "audio/NarrativeManager.h"
#include "core/NodeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Templates.h"

namespace fb {
namespace {
using testing::NodeAudioGame;

constexpr const char* kVoice = "voices/eng/n0042";
constexpr float kClipSeconds = 30.0f;

// A book as the narration finds it (fixture NarrationBook): "PanelContainer" with the voice panel
// and the search panel, and the manager added to "NarrativeMgr" as the node runtime adds it.
class Narration : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Boot());
        // The asset name is the whole path, while the entry inside the archive is only its last
        // part. The 0.5 peak gives the RMS of about 0.354 against which the sound thresholds are
        // set.
        testing::MakeSoundArchive(kVoice, "n0042", testing::SoxSine(440, kClipSeconds, 0.5));
        Object* container = g.NodeContainer();
        ASSERT_NE(container, nullptr);
        std::ifstream in(std::string(FATEBOOK_TEST_DATA) + "/audio/NarrationBook.json");
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        book = Templates::InstantiateFromText(text, container, "NarrationBook");
        ASSERT_NE(book, nullptr);
        // NodeContainer() switches on the container itself, but an inactive ancestor would still
        // keep the book inactive, so the whole chain is checked.
        ASSERT_TRUE(book->activeInHierarchy());
        narr = book->Find("NarrativeMgr")->AddComponent<NarrativeManager>();
        // The links capture the fixture and read its flags at the time of the call, so a test can
        // change controlsFading or searchActive midway and the manager sees the new value.
        narr->links.SetIsPausingNarrative = [this](bool _c) { isPausingNarrative = _c; };
        narr->links.CanFlashChoicesIcon = [this] { return !controlsFading; };
        narr->links.FlashChoicesIconAtBookAudioEnd = [this] { ++flashes; };
        narr->links.isSearchActive = [this] { return searchActive; };
        narr->links.SetSearchActive = [this](bool _c) { searchActive = _c; };
        narr->links.OpenSearchPanel = [this] { ++searchOpened; };
        narr->links.CloseSearchPanel = [this] { ++searchClosed; };
    }
    // The callback has to report true within three frames, for a missing clip as well;
    // narrativeLoaded is what tells the two outcomes apart.
    void Load(const std::string& _voice = kVoice) {
        narr->InitNarrative([this](bool _done) { narrativeDone = _done; }, _voice);
        narr->EnableVoicePanel();
        g.Frames(3);
        ASSERT_TRUE(narrativeDone);
    }
    void Press(Button* _b) {
        ASSERT_NE(_b, nullptr);
        _b->Press();
    }
    AudioSource& Src() { return *narr->narrativeAudio(); }
    // Each helper needs exactly one of the two buttons active, so both return false if the buttons
    // are ever shown or hidden together.
    bool PlayShown() { return narr->playBtnGo->activeSelf() && !narr->pauseBtnGo->activeSelf(); }
    bool PauseShown() { return !narr->playBtnGo->activeSelf() && narr->pauseBtnGo->activeSelf(); }

    // Construction sets up the mixer, the offline device and the harness; booting waits for SetUp,
    // where a failure can be asserted.
    NodeAudioGame g{"narration"};
    Object* book = nullptr;
    NarrativeManager* narr = nullptr;
    bool narrativeDone = false;
    bool isPausingNarrative = false;
    bool controlsFading = false;
    bool searchActive = false;
    int flashes = 0, searchOpened = 0, searchClosed = 0;
};

// The pause button is already the one showing before the clip is loaded, and loading alone makes
// no sound. The position of 1.0 s at the end comes entirely from the one second measured by
// RmsOfNext.
TEST_F(Narration, LoadsFromItsArchivePlaysAndIsHeard) {
    EXPECT_FALSE(narr->voiceCtrlPanel->activeSelf());
    narr->EnableVoicePanel();
    EXPECT_TRUE(PauseShown());
    Load();
    EXPECT_TRUE(narr->narrativeLoaded);
    EXPECT_NEAR(Src().length(), kClipSeconds, 0.01);
    EXPECT_EQ(Src().outputAudioMixerGroup(), g.mixer.FindGroup("VoiceBook"));
    g.Frames(1);
    EXPECT_TRUE(narr->voiceCtrlPanel->activeSelf());
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);  // loaded, not yet played
    narr->PlayNarrative();
    EXPECT_TRUE(narr->isPlayingNarrative);
    double rms = g.RmsOfNext(1.0);
    RecordProperty("narration_rms", std::to_string(rms));
    // A 0.5 sine is 0.354 RMS; the voice reaches the output at about that level.
    EXPECT_GT(rms, 0.2);
    EXPECT_NEAR(Src().time(), 1.0, 0.05);
}

// No frame runs between PlayNarrative and the checks, so the pause has to happen inside that call;
// a pause on the next update would let the start of the clip be heard.
TEST_F(Narration, PauseAudioAtStartPausesInTheSameFrame) {
    g.gc().pauseAudioAtStart = true;
    Load();
    narr->PlayNarrative();
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_FALSE(Src().isPlaying());
    EXPECT_TRUE(PlayShown());
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);
    g.gc().pauseAudioAtStart = false;
}

TEST_F(Narration, TenSecondsBackAndForward) {
    Load();
    narr->PlayNarrative();
    struct Case {
        const char* what;
        float at;
        // A pointer to member lets the static table name a button before any manager is involved;
        // the loop applies it to the current one with narr->*c.button.
        Button* NarrativeManager::*button;
        float expected;
    };
    const Case cases[] = {
        {"back before 10.1 s restarts", 10.05f, &NarrativeManager::indietro10Btn, 0.0f},
        {"back at 10.1 s moves 10 s", 10.1f, &NarrativeManager::indietro10Btn, 0.1f},
        {"back after 10.1 s moves 10 s", 17.0f, &NarrativeManager::indietro10Btn, 7.0f},
        {"forward before the last 15 s", 14.5f, &NarrativeManager::avanti10Btn, 24.5f},
        {"forward within the last 15 s does nothing", 15.5f, &NarrativeManager::avanti10Btn, 15.5f},
        {"restart", 20.0f, &NarrativeManager::rewindBtn, 0.0f},
    };
    // Each case sets its own start time, so playback during the previous case's frames does not
    // carry over. The position is read with no frame after the press, which is why 0.01 s is
    // enough tolerance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Src().SetTime(c.at);
        Press(narr->*c.button);
        EXPECT_NEAR(Src().time(), c.expected, 0.01);
        EXPECT_TRUE(Src().isPlaying());
        g.Frames(16);  // past the jump lock
    }
}

// The first press moves 2 to 12 and the second is swallowed. After 14 frames the clip is near
// 12.23 and still locked; one frame later the jump lands near 22.25.
TEST_F(Narration, JumpsLessThanAQuarterSecondApartMoveOnce) {
    Load();
    narr->PlayNarrative();
    Src().SetTime(2.0f);
    Press(narr->avanti10Btn);
    Press(narr->avanti10Btn);
    EXPECT_NEAR(Src().time(), 12.0, 0.01);
    g.Frames(14);  // 0.233 s: still locked
    const float before = Src().time();
    Press(narr->avanti10Btn);
    EXPECT_NEAR(Src().time(), before, 0.01);
    g.Frames(1);  // 0.25 s: free again
    Press(narr->avanti10Btn);
    EXPECT_NEAR(Src().time(), before + 10.0 + 1.0 / 60.0, 0.03);
    // A jump while paused keeps the narration paused.
    g.Frames(16);
    Press(narr->pauseBtn);
    Press(narr->indietro10Btn);
    EXPECT_FALSE(Src().isPlaying());
    EXPECT_TRUE(PlayShown());
}

// Restarting from pause leaves source and state apart on purpose of this check: the clip sounds
// while isPlayingNarrative is false and the play button shows. The next play press must only bring
// the state in line, keeping the position at 1.0 s.
TEST_F(Narration, RestartWhilePausedPlaysAndTheNextPlayOnlySwapsTheControls) {
    Load();
    narr->PlayNarrative();
    g.Seconds(3);
    Press(narr->pauseBtn);
    EXPECT_TRUE(isPausingNarrative);
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_TRUE(PlayShown());
    Press(narr->rewindBtn);
    EXPECT_FALSE(isPausingNarrative);
    EXPECT_TRUE(Src().isPlaying());
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_TRUE(PlayShown());
    EXPECT_GT(g.RmsOfNext(1.0), 0.2);
    Press(narr->playBtn);
    EXPECT_TRUE(narr->isPlayingNarrative);
    EXPECT_TRUE(PauseShown());
    EXPECT_NEAR(Src().time(), 1.0, 0.05);  // not restarted a second time
}

TEST_F(Narration, EndShowsPlayFlashesTheChoicesAndPlayStartsAgain) {
    Load();
    narr->PlayNarrative();
    // Starting half a second before the end and running one second crosses the end by playback,
    // not by a seek.
    Src().SetTime(kClipSeconds - 0.5f);
    g.Seconds(1);
    EXPECT_TRUE(narr->isNarrativeEnded);
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_TRUE(PlayShown());
    EXPECT_EQ(flashes, 1);
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);
    Press(narr->playBtn);
    EXPECT_TRUE(narr->isPlayingNarrative);
    EXPECT_FALSE(narr->isNarrativeEnded);
    EXPECT_TRUE(PauseShown());
    EXPECT_GT(g.RmsOfNext(1.0), 0.2);
    EXPECT_NEAR(Src().time(), 1.0, 0.05);

    // Ended while the controls are fading their buttons: no flash.
    controlsFading = true;
    Src().SetTime(kClipSeconds - 0.2f);
    g.Seconds(0.5);
    EXPECT_TRUE(narr->isNarrativeEnded);
    EXPECT_EQ(flashes, 1);
}

// While held, the play button has no effect and the position stays at 2.0 s through the silent
// half second; after release another half second brings it to 2.5. The hold also clears
// isPausingNarrative, set here beforehand to make that visible.
TEST_F(Narration, AChoiceVoiceHoldsItAndOnlyItsEndReleasesIt) {
    Load();
    narr->PlayNarrative();
    g.Seconds(2);
    isPausingNarrative = true;
    narr->PauseNarrativeForChoiceVoice();
    EXPECT_TRUE(narr->isPausedForChoiceVoice);
    EXPECT_FALSE(isPausingNarrative);
    EXPECT_FALSE(Src().isPlaying());
    Press(narr->playBtn);
    EXPECT_FALSE(Src().isPlaying());
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);
    narr->UnpauseNarrativeForChoiceVoice();
    EXPECT_FALSE(narr->isPausedForChoiceVoice);
    EXPECT_TRUE(narr->isPlayingNarrative);
    EXPECT_TRUE(PauseShown());
    EXPECT_GT(g.RmsOfNext(0.5), 0.2);
    EXPECT_NEAR(Src().time(), 2.5, 0.05);
    // A paused narration is not held.
    Press(narr->pauseBtn);
    narr->PauseNarrativeForChoiceVoice();
    EXPECT_FALSE(narr->isPausedForChoiceVoice);
}

TEST_F(Narration, FadeOutLastsAboutTwoAndAQuarterSeconds) {
    Load();
    narr->PlayNarrative();
    g.Seconds(1);
    // Drops the second already played, so the capture below begins with the fade.
    g.TakeSound();
    narr->FadeNarrativeOut();
    int frames = 0;
    // The limit of 300 frames, or 5 s, stops the test from hanging if the fade never finishes;
    // 2.25 s is 135 frames.
    while (narr->fadingOutClip && frames < 300) {
        g.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.25, 1.5 / 60.0);
    EXPECT_FALSE(Src().isPlaying());
    auto sound = g.TakeSound();
    // Samples are interleaved stereo, so a quarter second takes twice the number of frames. The
    // first and last quarters of the fade are compared.
    const size_t quarter = static_cast<size_t>(0.25 * kMixerRate) * 2;
    double start = testing::Rms(sound, 0, quarter), end = testing::Rms(sound, sound.size() - quarter);
    RecordProperty("fade_rms_start", std::to_string(start));
    RecordProperty("fade_rms_end", std::to_string(end));
    EXPECT_GT(start, 0.25);
    EXPECT_LT(end, start * 0.3);
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);
}

TEST_F(Narration, SpeedToggleSetsTheMixerAndClearingDataRestoresIt) {
    // Boot leaves this parameter at 0 dB; starting from -6 shows that the earlier level is
    // restored and not a default. The faster speed adds 3.5 dB, giving -2.5.
    ASSERT_TRUE(g.mixer.SetFloat("voiceBookVol", -6.0f));
    Load();
    narr->PlayNarrative();
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Speed);
    EXPECT_TRUE(narr->isSpeed2x);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -2.5f);
    EXPECT_FLOAT_EQ(g.Param("pitchBend"), 1.0f / 1.35f);
    EXPECT_FLOAT_EQ(Src().pitch(), 1.35f);
    EXPECT_FLOAT_EQ(narr->baseVol, -2.5f);
    g.Seconds(2);
    EXPECT_NEAR(Src().time(), 2.0 * 1.35, 0.05);  // faster through the clip
    g.TakeSound();
    g.Seconds(0.5);
    auto sound = g.TakeSound();
    // ... at the voice's own pitch: the 440 Hz clip still comes out at 440 Hz.
    int rising = 0;
    // Counts upward zero crossings in the first channel only, one per cycle: about 220 in half a
    // second at 440 Hz. Without the pitchBend compensation the clip would be heard at 594 Hz.
    for (size_t i = 2; i < sound.size(); i += 2) rising += sound[i - 2] < 0.0f && sound[i] >= 0.0f;
    const double heardHz = rising / (static_cast<double>(sound.size() / 2) / kMixerRate);
    RecordProperty("speed_heard_hz", std::to_string(heardHz));
    EXPECT_NEAR(heardHz, 440.0, 440.0 * 0.01);
    EXPECT_GT(testing::Rms(sound), 0.2);
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Speed);
    EXPECT_FALSE(narr->isSpeed2x);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -6.0f);
    EXPECT_FLOAT_EQ(g.Param("pitchBend"), 1.0f);
    EXPECT_FLOAT_EQ(Src().pitch(), 1.0f);

    // On again, then the next node clears the screen: the mixer is as the player set it.
    Press(narr->speedBtn);
    EXPECT_TRUE(narr->isSpeed2x);
    // The mixer outlives the node, so its values must be back as soon as the state changes. The
    // manager object goes within the next frame, and narr must not be used after that.
    g.gc().ChangeGameState(GameState::ClearingData);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -6.0f);
    EXPECT_FLOAT_EQ(g.Param("pitchBend"), 1.0f);
    g.Frames(1);
    EXPECT_EQ(book->Find("NarrativeMgr"), nullptr);
    EXPECT_LT(g.RmsOfNext(0.3), 1e-4);
}

// Taking 3.5 dB off whatever the mixer holds would turn the reapplied -6 into -9.5. Both ways out
// of the faster speed, the toggle and ClearingData, have to leave -6 alone.
TEST_F(Narration, AudioSettingsShownDuringTheFasterSpeedAreNotLoweredAgain) {
    ASSERT_TRUE(g.mixer.SetFloat("voiceBookVol", -6.0f));
    Load();
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Speed);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -2.5f);
    // The audio settings opened over the node apply the player's stored level again.
    ASSERT_TRUE(g.mixer.SetFloat("voiceBookVol", -6.0f));
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Speed);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -6.0f);
    EXPECT_FLOAT_EQ(g.Param("pitchBend"), 1.0f);
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Speed);
    ASSERT_TRUE(g.mixer.SetFloat("voiceBookVol", -6.0f));
    g.gc().ChangeGameState(GameState::ClearingData);
    EXPECT_FLOAT_EQ(g.Param("voiceBookVol"), -6.0f);
    EXPECT_FLOAT_EQ(g.Param("pitchBend"), 1.0f);
}

// The second press closes because the first one set searchActive through the link and the manager
// reads it back.
TEST_F(Narration, SearchButtonOpensAndClosesTheBookSearch) {
    Load();
    Press(narr->searchBtn);
    EXPECT_TRUE(searchActive);
    EXPECT_EQ(searchOpened, 1);
    Press(narr->searchBtn);
    EXPECT_FALSE(searchActive);
    EXPECT_EQ(searchClosed, 1);
}

TEST_F(Narration, AMissingClipIsLoggedOnceAndTheNodeGoesOn) {
    // The log line is expected to name the node as well as the asset, so a node manager with a
    // known name is registered before loading.
    auto* node = Object::Create("NodeFeeder")->AddComponent<NodeManager>();
    node->nodeName = "n0404";
    g.gc().SetNodeMgr(node);
    Log::ClearHistory();
    narr->EnableVoicePanel();
    Load("voices/eng/n0404");
    g.Frames(3);
    EXPECT_FALSE(narr->narrativeLoaded);
    int lines = 0;
    for (const auto& l : Log::History())
        if (l.find("voices/eng/n0404") != std::string::npos && l.find("node n0404") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(narr->voiceCtrlPanel->activeSelf());
    // With no clip, play and jump requests must leave the state untouched; a false end would flash
    // the choices icon.
    narr->PlayNarrative();
    narr->OnVoiceCtrlBtnClick(NarrativeManager::Forward10);
    g.Frames(2);
    EXPECT_FALSE(narr->isPlayingNarrative);
    EXPECT_FALSE(narr->isNarrativeEnded);
    EXPECT_EQ(flashes, 0);
}

}  // namespace
}  // namespace fb
