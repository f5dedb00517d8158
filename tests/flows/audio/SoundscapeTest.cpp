/*
 * Builds small soundscapes as data, hands them to the real soundscape component in a headless
 * audio game, and checks both the drawn items and the sound that comes out. Group and Scape make
 * the data, Make puts the component under the node container and initialises it, and the tests
 * then advance frames or seconds. Item choice can be read as soon as Make returns, but playback is
 * checked after at least one frame. Tests that build several soundscapes in a loop call Clear
 * between them, so that one round's sources don't count or sound in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NodeAudioKit.h"
#include "audio/SoundscapeGroupMgr.h"
#include "audio/SoundscapeItemMgr.h"
#include "audio/SoundscapeMgr.h"
#include "core/NodeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Templates.h"

namespace fb {
namespace {
using testing::NodeAudioGame;

NodeSoundscapeGroup Group(int _id, int _presence, int _volMin, int _volMax, int _delay, bool _loop,
                          std::vector<std::string> _paths) {
    std::vector<NodeSoundscapeItem> items;
    for (auto& p : _paths) items.emplace_back(_id, 0, p);
    return NodeSoundscapeGroup(_id, _presence, _volMin, _volMax, _delay, 0, 0, _loop, std::move(items));
}

// The default character is one whose volumes are not lowered in English, so tests that give an
// exact volume get it unchanged.
NodeSoundscape Scape(std::vector<NodeSoundscapeGroup> _groups, const std::string& _char = "Ferrik") {
    return NodeSoundscape(_char, std::move(_groups), true);
}

// Musics "musics/m1..m3" (4 s), effects "sfx/forest/e1..e3" (0.5 s) in their story-pack archives.
class Soundscape : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.Boot());
        for (int i = 1; i <= 3; ++i) {
            std::string n = std::to_string(i);
            testing::MakeSoundArchive("musics/m" + n, "m" + n, testing::SoxSine(200.0 * i, 4.0, 0.5));
            testing::MakeSoundArchive("sfx/forest/e" + n, "e" + n, testing::SoxSine(300.0 * i, 0.5, 0.5));
        }
    }
    // Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
    // returns a value. A failed lookup is recorded and null comes back.
    SoundscapeMgr* Make(const NodeSoundscape& _s) {
        Object* go = Templates::Instantiate("Soundscape", g.NodeContainer());
        EXPECT_NE(go, nullptr);
        auto* mgr = go ? go->GetComponent<SoundscapeMgr>() : nullptr;
        EXPECT_NE(mgr, nullptr);
        if (mgr)
            mgr->InitSoundscape(_s);
        return mgr;
    }
    // Flattens in group order, then item order, so element 0 is the first item of the first group
    // that has one.
    static std::vector<SoundscapeItemMgr*> Items(SoundscapeMgr* _m) {
        std::vector<SoundscapeItemMgr*> all;
        for (auto* gr : _m->gruopsMgrs) all.insert(all.end(), gr->itemsMgrs.begin(), gr->itemsMgrs.end());
        return all;
    }
    static int Playing(SoundscapeMgr* _m) {
        int n = 0;
        // An item without an audio source counts as not playing; the null check must come first.
        for (auto* it : Items(_m)) n += it->itemAudio() && it->itemAudio()->isPlaying();
        return n;
    }
    // The state change alone is not relied on: one frame is run for the removal to take effect.
    // Pointers got from Make must not be used afterwards.
    void Clear() {
        g.gc().ChangeGameState(GameState::ClearingData);
        g.Frames(1);
    }

    NodeAudioGame g{"soundscape"};
};

TEST_F(Soundscape, DrawsAsManyDifferentItemsAsThePresenceSaysAtLeastOne) {
    struct Case {
        int presence;
        size_t drawn;
    };
    // With three items on offer the number drawn is the presence held between 1 and 3: 5 gives 3,
    // while 0 and -4 give 1.
    const Case cases[] = {{2, 2}, {3, 3}, {5, 3}, {1, 1}, {0, 1}, {-4, 1}};
    // Holds vectors, not sets, so {0,1} and {1,0} count as different. Two out of three items allow
    // six such orders, and the eight rounds must show at least three.
    std::set<std::vector<int32_t>> orders;
    for (const Case& c : cases) {
        SCOPED_TRACE("presence " + std::to_string(c.presence));
        for (int round = 0; round < 8; ++round) {
            auto* m = Make(Scape({Group(1, c.presence, 10, 90, 0, false,
                                        {"sfx/forest/e1", "sfx/forest/e2", "sfx/forest/e3"})}));
            ASSERT_EQ(m->gruopsMgrs.size(), 1u);
            auto* gr = m->gruopsMgrs[0];
            // Fatal on a mismatch, since the loop below indexes by the expected count.
            ASSERT_EQ(gr->clipsToExecuteIndex.size(), c.drawn);
            std::set<int32_t> unique(gr->clipsToExecuteIndex.begin(), gr->clipsToExecuteIndex.end());
            EXPECT_EQ(unique.size(), c.drawn);
            // A drawn index leaves the pool, which is what prevents repeats: presence 2 leaves one
            // index behind.
            EXPECT_EQ(gr->clipsIndexToChose.size(), 3 - c.drawn);
            EXPECT_EQ(gr->gameObject()->name, "Gruppo_1");
            ASSERT_EQ(gr->itemsMgrs.size(), c.drawn);
            for (size_t i = 0; i < c.drawn; ++i) {
                // Objects are numbered by draw position, paths by the index drawn. If index 2 is
                // drawn first, Item_1 plays "sfx/forest/e3".
                EXPECT_EQ(gr->itemsMgrs[i]->gameObject()->name, "Item_" + std::to_string(i + 1));
                EXPECT_EQ(gr->itemsMgrs[i]->itemPath,
                          "sfx/forest/e" + std::to_string(gr->clipsToExecuteIndex[i] + 1));
                EXPECT_GE(gr->drawnVolumes[i], 10);
                EXPECT_LE(gr->drawnVolumes[i], 90);
            }
            if (c.presence == 2)
                orders.insert(gr->clipsToExecuteIndex);
            g.Frames(1);
            EXPECT_EQ(Playing(m), static_cast<int>(c.drawn));
            Clear();
        }
    }
    EXPECT_GT(orders.size(), 2u);  // the draw is random, not always the same pair
}

TEST_F(Soundscape, VolumesAreDrawnFromTheRangeAndSoryalIsQuieterInEnglish) {
    struct Case {
        const char* character;
        CurrentLang lang;
        int volMin, volMax;
        int expectMin, expectMax;
        bool logged;
    };
    // Only the Soryal and English pair shifts the range, by 20 points at both ends: 35-45 becomes
    // 15-25. The other rows change one condition at a time.
    const Case cases[] = {
        {"Ferrik", CurrentLang::eng, 40, 40, 40, 40, false},
        {"Soryal", CurrentLang::eng, 35, 45, 15, 25, true},
        {"Soryal", CurrentLang::ita, 35, 45, 35, 45, false},
        {"Ostrel", CurrentLang::eng, 35, 45, 35, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.character) + (c.lang == CurrentLang::eng ? " eng" : " ita"));
        g.gc().currentLang = c.lang;
        // Cleared for each case, or the line logged by the second case would still be found in the
        // third, which expects none.
        Log::ClearHistory();
        std::set<int> seen;
        for (int round = 0; round < 10; ++round) {
            auto* m = Make(
                Scape({Group(0, 3, c.volMin, c.volMax, 0, true, {"musics/m1", "musics/m2", "musics/m3"})},
                      c.character));
            g.Frames(1);
            for (auto* it : Items(m)) {
                ASSERT_NE(it->itemAudio(), nullptr);
                // Rounded, not truncated: a float such as 0.35 times 100 can land just under 35
                // and would fall out of the range.
                const int v = static_cast<int>(std::lround(it->itemAudio()->volume() * 100));
                EXPECT_GE(v, c.expectMin);
                EXPECT_LE(v, c.expectMax);
                // The fade value has to start at the source's own volume, or a fade-out would
                // begin with a jump.
                EXPECT_FLOAT_EQ(it->currentFadeValue, it->itemAudio()->volume());
                EXPECT_EQ(it->itemAudio()->outputAudioMixerGroup(), g.mixer.FindGroup("Music"));
                seen.insert(v);
            }
            Clear();
        }
        if (c.expectMin != c.expectMax) {
            EXPECT_GT(seen.size(), 3u);  // independent draws
        }
        EXPECT_EQ(Log::HistoryContains("23-09-18 : abbasso volume Soundscape se character=Soryal ENG"),
                  c.logged);
    }
    g.gc().currentLang = CurrentLang::eng;
}

TEST_F(Soundscape, OtherGroupsAndEmptyGroupsPlayNothingAndStopNoOther) {
    auto* m =
        Make(Scape({Group(2, 2, 50, 50, 0, true, {"musics/m1", "sfx/forest/e1"}),
                    Group(0, 1, 50, 50, 0, true, {}), Group(1, 1, 100, 100, 0, true, {"sfx/forest/e2"})}));
    ASSERT_EQ(m->gruopsMgrs.size(), 3u);
    EXPECT_EQ(m->gruopsMgrs[0]->itemsMgrs.size(), 2u);
    // Items of a group with id 2 are created but get no audio source, unlike those of ids 0 and 1,
    // which go to the Music and Sfx mixer groups.
    for (auto* it : m->gruopsMgrs[0]->itemsMgrs) EXPECT_EQ(it->itemAudio(), nullptr);
    EXPECT_TRUE(m->gruopsMgrs[1]->itemsMgrs.empty());
    EXPECT_EQ(m->gameObject()->Find("Gruppo_2/Item_1"), nullptr);
    ASSERT_EQ(m->gruopsMgrs[2]->itemsMgrs.size(), 1u);
    g.Frames(1);
    EXPECT_EQ(Playing(m), 1);
    EXPECT_EQ(m->gruopsMgrs[2]->itemsMgrs[0]->itemAudio()->outputAudioMixerGroup(), g.mixer.FindGroup("Sfx"));
    double rms = g.RmsOfNext(1.0);
    RecordProperty("sfx_rms", std::to_string(rms));
    // Measures the mixed output, so a source that merely reports itself as playing is not enough.
    EXPECT_GT(rms, 0.2);
}

TEST_F(Soundscape, DelaysAndLoops) {
    auto* m = Make(Scape({Group(1, 1, 100, 100, 500, false, {"sfx/forest/e1"}),
                          Group(1, 1, 100, 100, 0, true, {"sfx/forest/e2"})}));
    auto* delayed = m->gruopsMgrs[0]->itemsMgrs[0];
    auto* looping = m->gruopsMgrs[1]->itemsMgrs[0];
    // The 500 ms delay is 30 frames at 60 per second. Frame 29 (483 ms) is just before it and
    // frame 31 (517 ms) just after.
    g.Frames(29);
    EXPECT_FALSE(delayed->itemAudio()->isPlaying());
    EXPECT_TRUE(looping->itemAudio()->isPlaying());
    g.Frames(2);
    EXPECT_TRUE(delayed->itemAudio()->isPlaying());
    g.Seconds(1.5);  // the half-second effect has ended; the looping one goes on
    EXPECT_FALSE(delayed->itemAudio()->isPlaying());
    EXPECT_TRUE(looping->itemAudio()->isPlaying());
    EXPECT_GT(g.RmsOfNext(1.0), 0.2);
}

TEST_F(Soundscape, PauseTogglesAndPauseAudioAtStart) {
    // Must be set before the sources start, as it acts on them at that moment.
    g.gc().pauseAudioAtStart = true;
    auto* m = Make(Scape({Group(0, 2, 100, 100, 0, true, {"musics/m1", "musics/m2"}),
                          Group(1, 1, 100, 100, 1000, true, {"sfx/forest/e1"})}));
    EXPECT_TRUE(m->isPlayingSoundScape);
    g.Frames(2);
    EXPECT_EQ(Playing(m), 0);  // started, and paused in the same frame
    // Tells a source that started and is held from one that never started; both would report not
    // playing.
    EXPECT_TRUE(m->gruopsMgrs[0]->itemsMgrs[0]->itemAudio()->isPaused());
    EXPECT_LT(g.RmsOfNext(0.5), 1e-4);
    // Cleared before the delayed effect starts, so that it isn't paused on starting as the musics
    // were.
    g.gc().pauseAudioAtStart = false;
    m->PlayPauseSoundscape();              // resumes the started ones; the delayed one still waits
    EXPECT_FALSE(m->isPlayingSoundScape);  // the flag only flips
    EXPECT_EQ(Playing(m), 2);
    EXPECT_GT(g.RmsOfNext(0.4), 0.2);
    // The delay keeps running during the pause, and the RMS measurements advance the clock too.
    // About 0.03 + 0.5 + 0.4 s have passed, just short of the 1000 ms delay; 0.2 s more takes it
    // past.
    g.Seconds(0.2);
    EXPECT_EQ(Playing(m), 3);
    m->PlayPauseSoundscape();
    EXPECT_TRUE(m->isPlayingSoundScape);
    EXPECT_EQ(Playing(m), 0);
    EXPECT_LT(g.RmsOfNext(0.3), 1e-4);
    m->PlayPauseSoundscape();
    EXPECT_EQ(Playing(m), 3);
}

TEST_F(Soundscape, FadeOutRunsAtTheSameRateWhateverTheVolume) {
    auto* m = Make(Scape(
        {Group(0, 1, 100, 100, 0, true, {"musics/m1"}), Group(1, 1, 40, 40, 0, true, {"sfx/forest/e1"})}));
    g.Frames(1);
    auto* loud = m->gruopsMgrs[0]->itemsMgrs[0];
    auto* quiet = m->gruopsMgrs[1]->itemsMgrs[0];
    m->FadeSoundscapeOut();
    // -1 means not finished yet, so the first frame is kept and a fade that never ends fails the
    // timing checks. The 200 frames (3.3 s) leave room beyond the longest expected fade.
    int loudFrames = -1, quietFrames = -1;
    for (int f = 1; f <= 200; ++f) {
        g.Frames(1);
        if (quietFrames < 0 && !quiet->fadingOutClip)
            quietFrames = f;
        if (loudFrames < 0 && !loud->fadingOutClip)
            loudFrames = f;
    }
    // Both times fit a volume falling by 0.4 per second until it reaches 0.1: (1.0 - 0.1) / 0.4 =
    // 2.25 s and (0.4 - 0.1) / 0.4 = 0.75 s. A change to the rate or the end level moves both
    // figures.
    EXPECT_NEAR(loudFrames / 60.0, 2.25, 1.5 / 60.0);
    EXPECT_NEAR(quietFrames / 60.0, 0.75, 1.5 / 60.0);
    EXPECT_EQ(Playing(m), 0);
    EXPECT_LT(g.RmsOfNext(0.3), 1e-4);
}

TEST_F(Soundscape, ANodeWithoutSoundPlaysAFallbackMusic) {
    std::set<std::string> paths;
    for (int round = 0; round < 12; ++round) {
        NodeSoundscape fallback = SoundscapeMgr::FallbackSoundscape("Hemvar");
        EXPECT_TRUE(fallback.gotSomething);
        EXPECT_EQ(fallback.nodeCharName, "Hemvar");
        ASSERT_TRUE(fallback.nodeSoundscapeGroups && fallback.nodeSoundscapeGroups->size() == 1u);
        const auto& gr = fallback.nodeSoundscapeGroups->front();
        EXPECT_EQ(gr.gruopID, 0);
        EXPECT_TRUE(gr.loop);
        ASSERT_EQ(gr.nodeSoundscapeItems.size(), 1u);
        paths.insert(gr.nodeSoundscapeItems[0].itemPath);
        // The later rounds just sample the random choice of path; playing one fallback is enough.
        if (round > 0)
            continue;
        // Limits the archive check below to what this playback logs.
        Log::ClearHistory();
        auto* m = Make(fallback);
        g.Frames(1);
        ASSERT_EQ(Playing(m), 1);
        auto* src = Items(m)[0]->itemAudio();
        EXPECT_TRUE(src->loop());
        EXPECT_GE(src->volume(), 0.35f - 1e-6f);
        EXPECT_LE(src->volume(), 0.45f + 1e-6f);
        double rms = g.RmsOfNext(2.0);
        RecordProperty("fallback_music_rms", std::to_string(rms));
        EXPECT_GT(rms, 0.005);
        // The game's own music: no story pack is asked for it.
        EXPECT_FALSE(Log::HistoryContains("Resource archive"));
        Clear();
    }
    EXPECT_GT(paths.size(), 3u);
    for (auto& p : paths)
        EXPECT_NE(std::find(std::begin(SoundscapeMgr::kFallbackMusics),
                            std::end(SoundscapeMgr::kFallbackMusics), p),
                  std::end(SoundscapeMgr::kFallbackMusics));
}

TEST_F(Soundscape, MissingAndEmptyPathsAreLoggedAndTheOthersPlay) {
    // The log entry for a missing sound must name the current node, so one is registered before
    // the soundscape is built.
    auto* node = Object::Create("NodeFeeder")->AddComponent<NodeManager>();
    node->nodeName = "n0077";
    g.gc().SetNodeMgr(node);
    Log::ClearHistory();
    // Presence 3 of 3 draws every item, so the bad paths are reached whatever the random order.
    // SetUp makes no archive for e9.
    auto* m = Make(Scape({Group(1, 3, 100, 100, 0, true, {"sfx/forest/e9", "", "sfx/forest/e3"})}));
    g.Frames(1);
    EXPECT_EQ(Playing(m), 1);
    int missing = 0;
    for (const auto& l : Log::History())
        if (l.find("sfx/forest/e9") != std::string::npos && l.find("n0077") != std::string::npos)
            ++missing;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(Log::HistoryContains("_itemPath Empty"));
    EXPECT_GT(g.RmsOfNext(0.5), 0.2);
}

TEST_F(Soundscape, ClearingDataRemovesTheWholeSoundscape) {
    auto* m = Make(Scape({Group(0, 1, 100, 100, 0, true, {"musics/m1"})}));
    Object* go = m->gameObject();
    EXPECT_EQ(go->parent(), g.NodeContainer());
    g.Frames(1);
    // Sound is confirmed first, so the silence after Clear shows that the removal stopped it.
    EXPECT_GT(g.RmsOfNext(0.3), 0.2);
    Clear();
    EXPECT_EQ(g.NodeContainer()->Find("Soundscape"), nullptr);
    EXPECT_LT(g.RmsOfNext(0.3), 1e-4);
}

}  // namespace
}  // namespace fb
