/*
 * Boots the whole game in a test harness and drives its menus as a player would: clicks by scene
 * path, typed text, pointer moves and stepped frames. Results are read from the widgets and from
 * the state behind them, such as the settings in GameControl, the mixer's parameters and the
 * trophy data. Where a value must outlive a run, the first harness is closed by an inner scope and
 * a second one is opened under the same name. Clicks need the widget's panel to be open, so the
 * order of clicks and frames in each test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../game/GameHarness.h"
#include "choices/ChoiceButtonMgr.h"
#include "choices/ChoiceTextMgr.h"
#include "choices/ChoicesManager.h"
#include "core/LangManager.h"
#include "core/LangSetter.h"
#include "core/NodeManager.h"
#include "menus/HelpCreditsPanels.h"
#include "menus/MenuManager.h"
#include "menus/SettingsPanels.h"
#include "menus/TrophiesPanelManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "playerdata/TrophyData.h"
#include "presentation/BookManager.h"
#include "presentation/ParticlesCameraManager.h"

namespace fb {
namespace {
using testing::GameHarness;

// Paths end in a slash so that a widget's name can be added directly. The later prefixes are built
// from kMenu, so kMenu must stay above them: constants in one source file are initialised in the
// order they are written.
const std::string kMenu = "Canvas/MenuContainer/";
const std::string kMain = kMenu + "MainMenu/Buttons/";
const std::string kLang = kMenu + "LangPanel/ContainerPanel/";
const std::string kOpt = kMenu + "OptionMenu/";
const std::string kAudio = kMenu + "AudioPanel/";
const std::string kVideo = kMenu + "VideoSettingPanel/";

// The game's mixer, running on the offline device for the test's lifetime.
class SettingsTest : public ::testing::Test {
protected:
    // Runs before the test body, so the mixer is already the main one when a harness boots the
    // game.
    void SetUp() override {
        offline.Start(mixer);
        Mixer::SetMain(&mixer);
    }
    // The harness is a local of the test body, so the game is gone by now. The main pointer is
    // cleared before the device stops and before the mixer itself is destroyed.
    void TearDown() override {
        Mixer::SetMain(nullptr);
        offline.Stop();
    }
    Mixer mixer;
    // Declared after the mixer it runs, and so destroyed before it.
    OfflineAudioDevice offline;
};

// False means either hidden or not found. A true result needs the object and all its parents to be
// active.
bool Active(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    return o && o->activeInHierarchy();
}
// The marker keeps a missing object or a missing Text apart from a Text that is present but empty.
std::string TextAt(const std::string& _path) {
    Object* o = Object::FindGlobal(_path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
}

// Brings a fresh game to a usable main menu. A first run has the language panel in front, which is
// left with its current choice; a restart on the same saved data has no such panel, so those
// callers pass false.
void BootPastLanguage(GameHarness& _h, bool _firstRun = true) {
    ASSERT_TRUE(_h.BootToMenu());
    _h.Frames(2);
    if (_firstRun) {
        ASSERT_TRUE(_h.Click(kLang + "ExitButton"));
        _h.Frames(2);
    }
    // The limit of 600 frames ends the wait even if the update panel never closes; the click that
    // follows in the test would then have nothing to reach.
    for (int i = 0; i < 600 && Active(kMenu + "UpdatingPanel"); ++i) _h.Frames(1);
    ASSERT_EQ(_h.gc().gameState, GameState::Menu);
}

// Taps a slider at a fraction of its length, as a finger would.
void TapSlider(const std::string& _path, float _f) {
    Object* s = Object::FindGlobal(_path);
    ASSERT_NE(s, nullptr);
    Canvas* c = Canvas::RootCanvasOf(*s);
    c->Refresh();
    Rect r = s->WorldRect();
    EventSystem::Current()->Tap(c->CanvasToScreen(Vec2{r.x + _f * r.width, r.center().y}));
}

// The starting 999 lies outside the -144 to 0 dB that levels map to, so a parameter that was not
// read also fails the comparison made by the caller.
float Param(const char* _name) {
    float v = 999;
    EXPECT_TRUE(GameControl::instance->masterMixer->GetFloat(_name, v)) << _name;
    return v;
}

// The expected values follow 20 * log10(level / 100): 50 gives 20 * log10(0.5) = -6.0206 and 10
// gives -20. Level 0 has no logarithm and is fixed at -144.
TEST(Settings, LevelsMapToDecibels) {
    EXPECT_FLOAT_EQ(AudioLevelToDb(0), -144.0f);
    EXPECT_FLOAT_EQ(AudioLevelToDb(100), 0.0f);
    EXPECT_NEAR(AudioLevelToDb(50), -6.0206f, 1e-3);
    EXPECT_NEAR(AudioLevelToDb(10), -20.0f, 1e-4);
}

// Every slider drives its exposed parameter(s); confirming stores the levels, which come back into
// the mixer at the next start.
TEST_F(SettingsTest, EachAudioSliderMovesItsMixerParameterAndSurvivesARestart) {
    struct Row {
        const char* row;
        std::vector<const char*> params;
        float fraction;
    };
    // The row order is also the order of GetAudioSetting: master, music, voice, effects. The
    // restart check compares by index, so a new row must keep to it. The fractions all differ, so
    // that two levels stored in each other's place would be noticed, and the voice slider has two
    // parameters to move.
    const Row rows[] = {{"MasterRow", {"masterVol"}, 1.0f},
                        {"MusicRow", {"musicVol"}, 0.5f},
                        {"VoiceRow", {"voiceBookVol", "voiceChoicesVol"}, 0.25f},
                        {"EfxRow", {"efxVol"}, 0.0f}};
    // Kept outside the inner scope because the second run compares its stored levels with these.
    std::vector<float> levels;
    {
        GameHarness h("settings_audio");
        BootPastLanguage(h);
        ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
        h.Frames(1);
        ASSERT_TRUE(Active(kOpt + "Buttons/AudioButton"));
        ASSERT_TRUE(h.Click(kOpt + "Buttons/AudioButton"));
        h.Frames(1);
        ASSERT_TRUE(Active(kAudio + "MainAudioPanel"));
        EXPECT_FALSE(Active(kOpt));
        for (const Row& r : rows) {
            SCOPED_TRACE(r.row);
            std::string base = kAudio + "MainAudioPanel/" + r.row + "/";
            TapSlider(base + "Slider", r.fraction);
            h.Frames(1);
            // The level the slider really took is used from here on, since a tap lands only near
            // the wanted fraction, within 3 of 100.
            float level = Object::FindGlobal(base + "Slider")->GetComponent<Slider>()->value();
            EXPECT_NEAR(level, r.fraction * 100, 3);
            levels.push_back(level);
            for (const char* p : r.params) EXPECT_NEAR(Param(p), AudioLevelToDb(level), 1e-3) << p;
            // The field shows the whole part, cut and not rounded: a level of 25.6 is expected as
            // "25".
            EXPECT_EQ(Object::FindGlobal(base + "InputField")->GetComponent<InputField>()->text(),
                      std::to_string(static_cast<int>(level)));
        }
        // Back asks first; yes stores the four levels and returns to the options.
        ASSERT_TRUE(h.Click(kAudio + "MainAudioPanel/BackButton"));
        h.Frames(1);
        ASSERT_TRUE(Active(kAudio + "ConfirmAudioPanel"));
        ASSERT_TRUE(h.Click(kAudio + "ConfirmAudioPanel/YesButton"));
        h.Frames(1);
        EXPECT_FALSE(Active(kAudio));
        EXPECT_TRUE(Active(kOpt));
        // The file must exist while the first game is still running, so the store happens on Yes
        // and not at shutdown.
        EXPECT_TRUE(std::filesystem::exists(h.File("prefs.kez")));
    }
    // The same name leads to the data the first run saved, and false is what sets this start apart
    // from a fresh one.
    GameHarness again("settings_audio", false);
    BootPastLanguage(again, false);
    std::vector<float> stored = again.gc().GetAudioSetting();
    ASSERT_EQ(stored.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(stored[i], levels[i]) << i;
    // The stored levels reach the mixer at start-up, before any panel is opened.
    for (int i = 0; i < 4; ++i)
        for (const char* p : rows[i].params) EXPECT_NEAR(Param(p), AudioLevelToDb(levels[i]), 1e-3) << p;
}

// Typed levels reach the slider and the mixer as soon as they are entered, while the stored
// settings stay as they were. That is why No has to put the old level back into the mixer.
TEST_F(SettingsTest, DecliningOrTypingRestoresAndClampsTheLevels) {
    GameHarness h("settings_audio_no");
    BootPastLanguage(h);
    ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
    h.Frames(1);
    ASSERT_TRUE(h.Click(kOpt + "Buttons/AudioButton"));
    h.Frames(1);
    // Taken before anything is typed; index 1 is the music level, the only one this test changes.
    std::vector<float> before = h.gc().GetAudioSetting();
    ASSERT_EQ(before.size(), 4u);
    auto* field =
        Object::FindGlobal(kAudio + "MainAudioPanel/MusicRow/InputField")->GetComponent<InputField>();
    auto* slider = Object::FindGlobal(kAudio + "MainAudioPanel/MusicRow/Slider")->GetComponent<Slider>();
    struct Typed {
        const char* text;
        float level;
    } typed[] = {{"250", 100}, {"abc", 0}, {"-7", 0}, {"42", 42}};
    // Above the range gives 100, below it gives 0, text that is no number gives 0, and 42 passes
    // unchanged.
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        ASSERT_TRUE(h.Click(kAudio + "MainAudioPanel/MusicRow/InputField"));
        // The field still holds the previous case's text, so it is emptied first; the click before
        // gives it the focus that the typed keys go to.
        field->SetText("");
        EventSystem::Current()->TypeText(t.text);
        EventSystem::Current()->Key("Return");
        h.Frames(1);
        EXPECT_FLOAT_EQ(slider->value(), t.level);
        EXPECT_NEAR(Param("musicVol"), AudioLevelToDb(t.level), 1e-3);
    }
    ASSERT_TRUE(h.Click(kAudio + "MainAudioPanel/BackButton"));
    h.Frames(1);
    ASSERT_TRUE(h.Click(kAudio + "ConfirmAudioPanel/NoButton"));
    h.Frames(1);
    EXPECT_NEAR(Param("musicVol"), AudioLevelToDb(before[1]), 1e-3);
    EXPECT_EQ(h.gc().GetAudioSetting(), before);
    EXPECT_TRUE(Active(kOpt));
}

TEST_F(SettingsTest, VideoPanelWrapsTheSizeAndStoresTheEffectsAndSize) {
    {
        GameHarness h("settings_video");
        BootPastLanguage(h);
        ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
        h.Frames(1);
        ASSERT_TRUE(h.Click(kOpt + "Buttons/VideoButton"));
        h.Frames(1);
        const std::string row = kVideo + "MainVideoPanel/";
        auto& lang = *h.gc().langMgr;
        int start = static_cast<int>(h.gc().GetCurrentTextSize());
        // In the order of TextSize, because the enum value is used as the index into this list.
        const char* keys[] = {"small", "medium", "large", "larger"};
        EXPECT_EQ(TextAt(row + "SizeRow/Value"), lang.getString(keys[start]));
        EXPECT_EQ(TextAt(row + "EfxRow/Value"), lang.getString("yes_btn"));
        // Right wraps from larger to small, left from small to larger.
        for (int i = 1; i <= 4; ++i) {
            // With a start of 1 the four presses show large, larger, small and medium, ending
            // where they began, so the wrap is met from any stored size.
            ASSERT_TRUE(h.Click(row + "SizeRow/Right"));
            EXPECT_EQ(TextAt(row + "SizeRow/Value"), lang.getString(keys[(start + i) % 4]));
        }
        // Steps left down to small first, so that the next press is the one that wraps. It also
        // leaves larger as the size to be stored, whatever the start was.
        while (TextAt(row + "SizeRow/Value") != lang.getString("small"))
            ASSERT_TRUE(h.Click(row + "SizeRow/Left"));
        ASSERT_TRUE(h.Click(row + "SizeRow/Left"));
        EXPECT_EQ(TextAt(row + "SizeRow/Value"), lang.getString("larger"));
        // The row says whether effects are on, while the setting holds the opposite: "no" here
        // becomes GetVideoEfxDisabled() being true.
        ASSERT_TRUE(h.Click(row + "EfxRow/Left"));
        EXPECT_EQ(TextAt(row + "EfxRow/Value"), lang.getString("no_btn"));
        ASSERT_TRUE(h.Click(row + "BackButton"));
        h.Frames(1);
        ASSERT_TRUE(h.Click(kVideo + "ConfirmVideoPanel/YesButton"));
        h.Frames(1);
        EXPECT_TRUE(Active(kOpt));
        EXPECT_TRUE(h.gc().GetVideoEfxDisabled());
        EXPECT_EQ(h.gc().GetCurrentTextSize(), TextSize::Larger);
        // The particles follow the new setting in the same run, without waiting for a restart.
        EXPECT_TRUE(h.gc().particlesCameraMgr->isEfxDisabled);
    }
    GameHarness again("settings_video", false);
    BootPastLanguage(again, false);
    EXPECT_TRUE(again.gc().GetVideoEfxDisabled());
    EXPECT_EQ(again.gc().GetCurrentTextSize(), TextSize::Larger);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

const std::string kTrophies = "Canvas/MenuContainer/TrophiesPanel/";
// The position is the section number used by sectionIndexes: Ostrel is 0 and Hemvar is 3.
const char* kSectionNames[] = {"Ostrel", "Soryal", "Ferrik", "Hemvar"};

// Finds rows in hidden sections too, which the loop over all four sections relies on while one of
// them is shown.
Object* Row(int _section, int _n) {
    return Object::FindGlobal(kTrophies + "Sections/" + kSectionNames[_section] +
                              "/Viewport/Content/Trophy_" + std::to_string(_n));
}

// The rows sit in their character's section with their states; a new trophy's eye takes the player
// to its node, marks it seen for good, and leaving the node returns to the panel on that section.
TEST_F(SettingsTest, TrophiesByCharacterANewOneSeenAndItsNodeReplayed) {
    {
        GameHarness h("settings_trophies");
        BootPastLanguage(h);
        h.gc().UnlockTrophyAndSave(9);   // Hemvar's, not seen yet
        h.gc().UnlockTrophyAndSave(12);  // Ostrel's, seen below
        // Whatever the name suggests, this leaves the trophy seen: after it, isUnseen is false and
        // the saved seen flag is true. With 9 left unseen and the rest locked, all three row
        // states are covered.
        h.gc().UnSeenTrophyAndSave(12);
        ASSERT_TRUE(h.Click(kMain + "ButtonThophies"));
        h.Frames(1);
        ASSERT_TRUE(Active(kTrophies + "Sections/Ostrel"));  // no campaign: the first section
        EXPECT_FALSE(Active(kTrophies + "Sections/Hemvar"));
        EXPECT_FALSE(Active(kMenu + "MainMenu"));
        for (int k = 0; k < 4; ++k)
            for (int n : TrophiesPanelManager::sectionIndexes[k]) {
                SCOPED_TRACE(n);
                Object* r = Row(k, n);
                ASSERT_NE(r, nullptr);
                auto* mgr = r->GetComponent<TrophyButtonManager>();
                // The eye works for an unlocked trophy whether it was seen or not; isUnseen sets
                // only the new one apart.
                EXPECT_EQ(mgr->eyeImgBtn->interactable, n == 9 || n == 12);
                EXPECT_EQ(mgr->isUnseen, n == 9);
                if (k == 0) {  // the rows of the section shown carry their texts
                    EXPECT_EQ(r->Find("Title")->GetComponent<Text>()->text(),
                              h.gc().langMgr->getString("kez_ach_title_" + std::to_string(n)));
                }
            }
        // A locked trophy's eye does nothing.
        ASSERT_TRUE(h.Click(kTrophies + "Tabs/HemvarBtn"));
        h.Frames(1);
        ASSERT_TRUE(Active(kTrophies + "Sections/Hemvar"));
        EXPECT_FALSE(Active(kTrophies + "Sections/Ostrel"));
        // The section's texts are read after one more frame, since a row gets its texts once its
        // section is shown.
        h.Frames(1);
        EXPECT_EQ(Row(3, 9)->Find("Desc")->GetComponent<Text>()->text(),
                  h.gc().langMgr->getString("kez_ach_desc_9"));
        h.Click(kTrophies + "Sections/Hemvar/Viewport/Content/Trophy_8/EyeBtn");
        h.Frames(1);
        EXPECT_EQ(h.gc().gameState, GameState::Menu);
        // The new one: its eye plays "t_9".
        ASSERT_TRUE(h.Click(kTrophies + "Sections/Hemvar/Viewport/Content/Trophy_9/EyeBtn"));
        // Marked at the click itself, before the node has loaded.
        EXPECT_TRUE(h.gc().GetTrophiesData()[9].seen);
        h.Seconds(3);
        ASSERT_NE(h.gc().nodeMgr.get(), nullptr);
        EXPECT_EQ(h.gc().nodeMgr->nodeName, "t_9");
        EXPECT_EQ(h.gc().gameState, GameState::Node);
        EXPECT_FALSE(Active(kMenu + "TrophiesPanel"));
        for (int i = 0; i < 600 && !Active("Canvas/NodeContainer/SkipBtn"); ++i) h.Frames(1);
        ASSERT_TRUE(h.Click("Canvas/NodeContainer/SkipBtn"));
        h.Frames(2);
        EXPECT_EQ(h.gc().gameState, GameState::Menu);
        ASSERT_TRUE(Active(kTrophies + "Sections/Hemvar"));
        EXPECT_FALSE(Row(3, 9)->GetComponent<TrophyButtonManager>()->isUnseen);
        EXPECT_FALSE(Active(kMenu + "MainMenu"));
        // Back, pressed twice, reaches the main menu once.
        ASSERT_TRUE(h.Click(kTrophies + "BackButton"));
        // No frame runs between the two presses. The result of this click is left unchecked
        // because the panel may already be closing.
        h.Click(kTrophies + "BackButton");
        h.Frames(1);
        EXPECT_FALSE(Active(kMenu + "TrophiesPanel"));
        EXPECT_TRUE(Active(kMain + "ButtonThophies"));
    }
    GameHarness again("settings_trophies", false);
    BootPastLanguage(again, false);
    const auto& t = again.gc().GetTrophiesData();
    EXPECT_TRUE(t[9].unlocked && t[9].seen);
    EXPECT_TRUE(t[12].unlocked && t[12].seen);
    EXPECT_FALSE(t[8].unlocked);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Needs a path that exists and carries a Graphic.
Color ColourOf(const std::string& _path) {
    return Object::FindGlobal(_path)->GetComponent<Graphic>()->color();
}
// Moves the pointer without pressing, then runs a frame so that the change of look can take place.
void PointTo(GameHarness& _h, const std::string& _path) {
    EventSystem* es = EventSystem::Current();
    es->PointerMove(es->ScreenPointOf(Object::FindGlobal(_path)));
    _h.Frames(1);
}
// A fixed point at which the tests expect no tab or label to be under the pointer.
void PointAway(GameHarness& _h) {
    EventSystem::Current()->PointerMove({4, 1076});
    _h.Frames(1);
}

TEST_F(SettingsTest, PointerOverATabGivesItsOverLookUnlessItIsTheShownOne) {
    GameHarness h("settings_tab_looks");
    BootPastLanguage(h);
    ASSERT_TRUE(h.Click(kMain + "ButtonThophies"));
    h.Frames(1);
    // The character tabs' three colours: off, over (pointer or keyboard selection), on (shown).
    const Color off{0.48828125f, 0.48828125f, 0.48828125f, 0.8203125f}, over{1, 1, 1, 0.8203125f},
        on{1, 1, 1, 1};
    const std::string ostrel = kTrophies + "Tabs/OstrelBtn", hemvar = kTrophies + "Tabs/HemvarBtn";
    PointAway(h);
    EXPECT_EQ(ColourOf(ostrel), on);
    EXPECT_EQ(ColourOf(hemvar), off);
    PointTo(h, hemvar);
    EXPECT_EQ(ColourOf(hemvar), over);
    PointAway(h);
    EXPECT_EQ(ColourOf(hemvar), off);
    PointTo(h, ostrel);
    EXPECT_EQ(ColourOf(ostrel), on);
    // The colour is read with no frame in between, so selecting and deselecting must change the
    // look at once.
    EventSystem::Current()->SetSelectedGameObject(Object::FindGlobal(hemvar));
    EXPECT_EQ(ColourOf(hemvar), over);
    EventSystem::Current()->SetSelectedGameObject(nullptr);
    EXPECT_EQ(ColourOf(hemvar), off);
    // Clicked, Hemvar's tab is the shown one and keeps its look under the pointer and after it.
    ASSERT_TRUE(h.Click(hemvar));
    h.Frames(1);
    EXPECT_EQ(ColourOf(hemvar), on);
    EXPECT_EQ(ColourOf(ostrel), off);
    PointAway(h);
    EXPECT_EQ(ColourOf(hemvar), on);
    ASSERT_TRUE(h.Click(kTrophies + "BackButton"));
    h.Frames(2);

    // The options menu's sections: the label glows under the pointer and is itself again after.
    ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
    h.Frames(1);
    const std::string audio = kOpt + "Buttons/AudioButton/Text", video = kOpt + "Buttons/VideoButton/Text";
    PointAway(h);
    // Read with the pointer away, as the label's normal colour; the glow is only required to
    // differ from it.
    const Color label = ColourOf(audio);
    PointTo(h, audio);
    EXPECT_NE(ColourOf(audio), label);
    EXPECT_EQ(ColourOf(video), label);
    PointTo(h, video);
    EXPECT_EQ(ColourOf(audio), label);
    EXPECT_NE(ColourOf(video), label);
    PointAway(h);
    EXPECT_EQ(ColourOf(video), label);
}

// Each panel over the main menu hides the particles while it is open (the menu's fog would show
// through), and its back shows them again.
TEST_F(SettingsTest, PanelsOverTheMenuHideTheParticlesUntilTheirBack) {
    GameHarness h("settings_particles");
    BootPastLanguage(h);
    h.gc().CreateNewCampaing("p", "FERRIK", CampaignDifficulty::Easy, false);  // for the load panel
    // Creating a campaign is not a menu action, so the state is set to Menu before the first
    // click.
    h.gc().ChangeGameState(GameState::Menu);
    h.Frames(1);
    auto* particles = h.gc().particlesCameraMgr;
    ASSERT_NE(particles, nullptr);
    const auto cameraOn = [&] {
        return particles->cameraParticlesGo.get() && particles->cameraParticlesGo->activeSelf();
    };
    struct Case {
        // The paths are clicked in order and the particles are checked after the last one. Nothing
        // is altered in the audio and video panels, so their Back is not followed by a Yes or No.
        std::vector<std::string> open;
        std::string back;
    };
    const Case cases[] = {
        {{kMain + "ButtonLoad"}, kMenu + "LoadPanel/CampaignPanelContainer/BackBtn"},
        {{kMain + "ButtonThophies"}, kTrophies + "BackButton"},
        {{kMain + "ButtonGameHelp"}, kMenu + "HelpPanel/BackButton"},
        {{kMain + "ButtonOptions", kOpt + "Buttons/AudioButton"}, kAudio + "MainAudioPanel/BackButton"},
        {{kMain + "ButtonOptions", kOpt + "Buttons/VideoButton"}, kVideo + "MainVideoPanel/BackButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        ASSERT_TRUE(cameraOn());
        for (const auto& path : c.open) {
            ASSERT_TRUE(h.Click(path)) << path;
            h.Frames(1);
        }
        EXPECT_FALSE(cameraOn());
        ASSERT_TRUE(h.Click(c.back));
        h.Frames(2);
        EXPECT_TRUE(cameraOn());
        if (Active(kOpt + "BackButton")) {  // the settings return to the options menu
            ASSERT_TRUE(h.Click(kOpt + "BackButton"));
            h.Frames(2);
        }
        // The next case starts with a click on the main menu, so the state has to be Menu again
        // first.
        for (int i = 0; i < 120 && h.gc().gameState != GameState::Menu; ++i) h.Frames(1);
        ASSERT_TRUE(Active(kMain + "ButtonOptions"));
    }
}

TEST_F(SettingsTest, HelpPagesWalkWithTheirArrowsAndRestartAtTheFirst) {
    GameHarness h("settings_help");
    BootPastLanguage(h);
    const std::string help = kMenu + "HelpPanel/";
    auto& lang = *h.gc().langMgr;
    // The first round ends on the last page, so the second one shows that opening the panel goes
    // back to the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(h.Click(kMain + "ButtonGameHelp"));
        h.Frames(1);
        ASSERT_TRUE(Active(help + "Entries"));
        EXPECT_FALSE(Active(help + "LeftArrow"));
        EXPECT_TRUE(Active(help + "RightArrow"));
        EXPECT_EQ(TextAt(help + "Entries/One/Text"), lang.getString("help_text_0"));
        EXPECT_FLOAT_EQ(Object::FindGlobal(help + "Entries/One/Image")->rect.localScale().x, 0.65f);
        // Each page holds three entries, so five steps lead to the page starting at 5 * 3 = 15,
        // which shows texts 15 to 17 and is the last.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.Click(help + "RightArrow"));
        EXPECT_FALSE(Active(help + "RightArrow"));
        EXPECT_EQ(TextAt(help + "Entries/One/Text"), lang.getString("help_text_15"));
        EXPECT_EQ(TextAt(help + "Entries/Three/Text"), lang.getString("help_text_17"));
        EXPECT_FLOAT_EQ(Object::FindGlobal(help + "Entries/Three/Image")->rect.localScale().x, 1.75f);
        ASSERT_TRUE(h.Click(help + "BackButton"));
        h.Frames(1);
        EXPECT_TRUE(Active(kMain + "ButtonGameHelp"));
    }
}

TEST_F(SettingsTest, CreditsClimbByThemselvesAndFollowTheWheel) {
    GameHarness h("settings_credits");
    BootPastLanguage(h);
    ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
    h.Frames(1);
    ASSERT_TRUE(h.Click(kOpt + "Buttons/CreditsButton"));
    Object* content = Object::FindGlobal(kMenu + "CreditsPanel/ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto* mgr = Object::FindGlobal(kMenu + "CreditsPanel")->GetComponent<CreditsPanelManager>();
    h.Seconds(10);
    // Ten seconds make 500 units, a climb of 50 a second. One wheel step of 1 then takes the text
    // back by 25, to 475.
    EXPECT_NEAR(content->rect.anchoredPosition().y, 500, 2);
    EXPECT_FLOAT_EQ(mgr->creditsAudioCurrentValue, 1.0f);
    mgr->OnWheel(1);
    EXPECT_NEAR(content->rect.anchoredPosition().y, 475, 2);
    ASSERT_TRUE(h.Click(kMenu + "CreditsPanel/BackButton"));
    h.Frames(1);
    EXPECT_TRUE(Active(kOpt));
    // Shown again, they start from the top.
    ASSERT_TRUE(h.Click(kOpt + "Buttons/CreditsButton"));
    h.Frames(1);
    // The same content object is used again. Only one frame has run, so a position below 2 means
    // it was reset from about 475.
    EXPECT_LT(content->rect.anchoredPosition().y, 2);
}

// The first choice switches every text at once; a later change waits for the story-pack check,
// which without a pack server cannot run: the language stays and the panel says why.
TEST_F(SettingsTest, LanguageSwitchesEveryTextAndALaterChangeWaitsForThePacks) {
    // The boot helper is not used here because Italian must be picked before the language panel is
    // left.
    GameHarness h("settings_lang");
    ASSERT_TRUE(h.BootToMenu());
    h.Frames(2);
    ASSERT_TRUE(h.Click(kLang + "ItaButton"));
    h.Frames(1);
    ASSERT_TRUE(h.Click(kLang + "ExitButton"));
    h.Frames(2);
    for (int i = 0; i < 600 && Active(kMenu + "UpdatingPanel"); ++i) h.Frames(1);
    ASSERT_EQ(h.gc().currentLang, CurrentLang::ita);
    ASSERT_TRUE(h.Click(kMain + "ButtonOptions"));
    h.Frames(1);
    // Every visible text of the options menu is the Italian one.
    std::vector<Text*> texts;
    Object::FindGlobal(kMenu + "OptionMenu")->GetComponentsInChildren<Text>(texts, false);
    int bound = 0;
    for (Text* t : texts)
        if (auto* ls = t->gameObject()->GetComponent<LangSetter>()) {
            ++bound;
            EXPECT_EQ(t->text(), h.gc().langMgr->getString(ls->GetTextKeyName())) << ls->GetTextKeyName();
        }
    // The count keeps the loop above from passing with nothing compared; texts without a
    // LangSetter are not counted.
    EXPECT_EQ(bound, 6);
    EXPECT_EQ(TextAt(kOpt + "Buttons/AudioButton/Text"), h.gc().langMgr->getString("option_menu_audio"));
    ASSERT_TRUE(h.Click(kOpt + "Buttons/LangButton"));
    h.Frames(1);
    ASSERT_TRUE(Active(kLang + "EngButton"));
    ASSERT_TRUE(h.Click(kLang + "EngButton"));
    for (int i = 0; i < 120 && Active(kLang + "EngButton"); ++i) h.Frames(1);
    EXPECT_EQ(h.gc().currentLang, CurrentLang::ita);
    EXPECT_TRUE(Active(kLang + "NoConnectionPanel"));
    EXPECT_FALSE(Active(kLang + "EngButton"));
    EXPECT_TRUE(Log::HistoryContains("the language stays"));
    // Opened from the options, the language panel goes back there and not to the main menu.
    ASSERT_TRUE(h.Click(kLang + "ExitButton"));
    h.Frames(1);
    EXPECT_TRUE(Active(kOpt));
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Over a node, from its option panel: a size arrow resizes the node's book at once; declining puts
// the stored size back on it.
TEST_F(SettingsTest, TextSizeOverANodeResizesTheBookAndDecliningPutsItBack) {
    GameHarness h("settings_size");
    BootPastLanguage(h);
    h.gc().CreateNewCampaing("sizes", "FERRIK", CampaignDifficulty::Easy, false);
    h.gc().LoadNodeSceneFromMenu("n0001", false);  // a book and choices
    h.Seconds(3);
    auto* node = h.gc().nodeMgr.get();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->bookMgr, nullptr);
    // Two waits in turn: the book must have finished its last word, then the node must be ready,
    // before Escape is pressed to open its options.
    for (int i = 0; i < 600 && !node->bookMgr->lastWordDone; ++i) h.Frames(1);
    ASSERT_TRUE(node->bookMgr->lastWordDone);
    int32_t stored = static_cast<int32_t>(h.gc().GetCurrentTextSize());
    EXPECT_EQ(node->bookMgr->bookTextSize, stored);
    for (int i = 0; i < 600 && !node->nodeReady; ++i) h.Frames(1);
    EventSystem::Current()->Key("Escape");
    h.Frames(1);
    ASSERT_EQ(h.gc().gameState, GameState::NodeOption);
    ASSERT_TRUE(h.Click(kMenu + "NodeOptionPanel/VideoBtn"));
    h.Frames(1);
    // The node's choices follow the book: their text takes the size and is paged again.
    ASSERT_NE(node->choicesMgr, nullptr);
    ASSERT_FALSE(node->choicesMgr->choiceBtns.empty());
    // Checks every choice of the node, the hidden ones included, and that each still has at least
    // one page after the size change.
    const auto expectChoicesAt = [&](int32_t _size) {
        for (ChoiceButtonMgr* b : node->choicesMgr->choiceBtns) {
            ASSERT_NE(b->textMgr, nullptr);
            EXPECT_EQ(b->textMgr->targetFontSize, ChoiceTextMgr::FontSizeFor(_size, 0)) << _size;
            EXPECT_FALSE(b->textMgr->choiceTextPages.empty()) << _size;
        }
    };
    expectChoicesAt(stored);
    ASSERT_TRUE(h.Click(kVideo + "MainVideoPanel/SizeRow/Right"));
    // Read straight after the click, with no frame between. The size wraps here as well: 3 becomes
    // (3 + 1) % 4 = 0.
    EXPECT_EQ(node->bookMgr->bookTextSize, (stored + 1) % 4);
    expectChoicesAt((stored + 1) % 4);
    ASSERT_TRUE(h.Click(kVideo + "MainVideoPanel/BackButton"));
    h.Frames(1);
    ASSERT_TRUE(h.Click(kVideo + "ConfirmVideoPanel/NoButton"));
    h.Frames(1);
    EXPECT_EQ(node->bookMgr->bookTextSize, stored);
    expectChoicesAt(stored);
    EXPECT_TRUE(Active(kMenu + "NodeOptionPanel"));
    // The arrow changed only what was shown; the setting itself would be written by Yes.
    EXPECT_EQ(static_cast<int32_t>(h.gc().GetCurrentTextSize()), stored);
}

}  // namespace
}  // namespace fb
