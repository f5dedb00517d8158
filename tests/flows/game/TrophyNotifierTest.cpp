#include <gtest/gtest.h>

#include "GameHarness.h"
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
    EXPECT_NEAR(n->LocalPosition().y, -602.85f + 0.5f * (-448 + 602.85f), 1.0);
    h.Frames(30);
    EXPECT_EQ(mgr->notifierState, TrophyNotifyState::Waiting);
    EXPECT_FLOAT_EQ(n->LocalPosition().y, -448);
    h.Seconds(3.5);
    EXPECT_EQ(mgr->notifierState, TrophyNotifyState::Exiting);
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

}  // namespace
}  // namespace fb
