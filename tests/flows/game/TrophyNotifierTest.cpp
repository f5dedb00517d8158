/*
 * Checks the two on-screen notices, one for a won trophy and one for a refused save, by finding
 * their objects under the canvas. Game time is advanced in frames and seconds to move a notice
 * through its entering, waiting and exiting states, and a write gate makes saves fail on demand.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/io/DurableFiles.h"
#include "platform/ui/Text.h"
#include "playerdata/AchievementsManager.h"
#include "playerdata/TrophyNotifierManager.h"

namespace fb {
namespace {
using testing::GameHarness;

TEST(TrophyNotifier, ANewTrophySlidesUpWaitsSlidesDownAndGoes) {
    GameHarness h("notifier");
    ASSERT_TRUE(h.BootToMenu());
    h.gc().achsMgr->UnlockNotSteamAchievement(5, "The Salt Road");
    EXPECT_TRUE(h.gc().isTrophyUnlocked(5));
    Object* n = Object::FindGlobal("Canvas/TrophyNotifier");
    ASSERT_NE(n, nullptr);
    auto* mgr = n->GetComponent<TrophyNotifierManager>();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(n->Find("Title")->GetComponent<Text>()->text(), "The Salt Road");
    EXPECT_EQ(mgr->notifierState, TrophyNotifyState::Entering);
    EXPECT_NEAR(n->LocalPosition().y, -602.85f, 1e-3);
    h.Frames(30);
    // Halfway through the one-second slide: -602.85 + 0.5 * 154.85 = -525.425. A frame moves about
    // 2.6 units, so the tolerance of 1 would catch a slide one frame off.
    EXPECT_NEAR(n->LocalPosition().y, -602.85f + 0.5f * (-448 + 602.85f), 1.0);
    h.Frames(30);
    EXPECT_EQ(mgr->notifierState, TrophyNotifyState::Waiting);
    EXPECT_FLOAT_EQ(n->LocalPosition().y, -448);
    h.Seconds(3.5);
    EXPECT_EQ(mgr->notifierState, TrophyNotifyState::Exiting);
    // The history is emptied so that the destroy line must come from the exit that follows.
    Log::ClearHistory();
    h.Seconds(0.6);
    EXPECT_EQ(Object::FindGlobal("Canvas/TrophyNotifier"), nullptr);
    EXPECT_TRUE(Log::HistoryContains("TrophyNotifierManager.DestroyAtExitState"));
    // A trophy already won is not announced again.
    h.gc().achsMgr->UpdateAchStatusOnNodeStart("t_5", nullptr, false);
    KezAchievement again("t_5", false, "", "", "The Salt Road", "");
    h.gc().achsMgr->UpdateAchStatusOnNodeStart("n0010", &again, false);
    EXPECT_EQ(Object::FindGlobal("Canvas/TrophyNotifier"), nullptr);
}

// A save the disk refuses is told on screen once, in the player's language, with what is kept.
TEST(SaveFailedNotifier, AFailedSaveIsToldOnceOnScreenInThePlayersLanguage) {
    GameHarness h("savefailed");
    ASSERT_TRUE(h.BootToMenu());
    auto& gc = h.gc();
    // Counts the canvas's direct children by name, since a lookup by path gives one object and
    // would hide a second notice.
    auto notices = [] {
        int n = 0;
        for (const auto& c : Object::FindGlobal("Canvas")->children()) n += c->name == "SaveFailedNotifier";
        return n;
    };
    // A missing notice, part or text component gives a placeholder, so a check fails with a
    // readable value instead of reading through null.
    auto text = [](const char* _part) {
        Object* n = Object::FindGlobal("Canvas/SaveFailedNotifier");
        Object* t = n ? n->Find(_part) : nullptr;
        return t && t->GetComponent<Text>() ? t->GetComponent<Text>()->text() : std::string("<none>");
    };
    struct Case {
        CurrentLang lang;
        const char* heading;
        const char* kept;
    };
    for (const Case& c :
         {Case{CurrentLang::eng, "Progress could not be saved", "your settings as they were"},
          Case{CurrentLang::ita, "Impossibile salvare i progressi", "le tue impostazioni com'erano"}}) {
        SCOPED_TRACE(c.heading);
        gc.OnChangeLangRequest(c.lang);
        DurableFiles::SetWriteGate([](const std::string&, size_t) { return false; });
        gc.playerDataMgr->SaveAudioSetting(1, 2, 3, 4);
        gc.playerDataMgr->SaveAudioSetting(5, 6, 7, 8);  // the same run of failures: not told again
        h.Frames(2);
        // Lets writes through again, so the second case starts a new run of failures and gets its
        // own notice.
        DurableFiles::SetWriteGate(nullptr);
        EXPECT_EQ(notices(), 1);
        EXPECT_EQ(text("Heading"), c.heading);
        EXPECT_NE(text("Title").find(c.kept), std::string::npos) << text("Title");
        // The game goes on; the notice goes like a trophy's, after a longer wait (eight seconds).
        h.Seconds(10);
        EXPECT_EQ(notices(), 0);
    }
}

}  // namespace
}  // namespace fb
