#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "core/LangManager.h"
#include "game/GameComponents.h"
#include "platform/render/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "presentation/MainCameraManager.h"
#include "presentation/MainCanvasManager.h"

namespace fb {
namespace {
using testing::GameHarness;

std::vector<std::string> StatesSeen() {
    std::vector<std::string> out;
    for (auto& l : Log::History())
        if (auto p = l.find("GC: state "); p != std::string::npos)
            out.push_back(l.substr(p + 10));
    return out;
}

TEST(Startup, FirstStartReachesTheMainScreenAndCreatesTheFiveFiles) {
    GameHarness h("first");
    ASSERT_TRUE(h.BootToMenu());
    EXPECT_EQ(StatesSeen(), std::vector<std::string>{"Menu"});
    // A player's log shows where a start stopped: every step once, in order.
    std::vector<std::string> steps;
    for (auto& l : Log::History())
        if (auto p = l.find("start-up: "); p != std::string::npos)
            steps.push_back(l.substr(p + 10));
    EXPECT_EQ(steps, (std::vector<std::string>{"audio mixer", "player data", "traps and trophies",
                                               "strings (eng)", "main canvas", "menus, input and cameras",
                                               "ready, waiting for the loading screen", "showing"}));
    std::set<std::string> files;
    for (auto& n : Files::ListFolder(h.dataDir.string())) files.insert(n);
    // Each save file with its check copy beside it.
    std::set<std::string> want;
    for (const char* n :
         {"KEZ_data.kez", "prefs.kez", "videoOptions.kez", "extraOptions.kez", "trophies.kez"}) {
        want.insert(n);
        want.insert(std::string(n) + ".chk");
    }
    EXPECT_EQ(files, want);
    // The boot loader is gone; the persistent screen stays.
    EXPECT_EQ(Object::FindGlobal("LoaderCanvas"), nullptr);
    EXPECT_EQ(Object::FindGlobal("LoaderCamera"), nullptr);
    ASSERT_NE(Object::FindGlobal("Canvas/NodeContainer"), nullptr);
    EXPECT_TRUE(h.gc().isDemoPublic);
    EXPECT_FALSE(Object::FindGlobal("Canvas/NodeNamePanel")->activeSelf());
    EXPECT_EQ(h.gc().playerDataMgr->versionStr.find("_Dev"), std::string::npos);
    // A second controller (the main scene loaded again) removes itself; the first keeps its state.
    GameControl* first = GameControl::instance;
    h.world.LoadSceneAsync(1);
    h.Frames(3);
    EXPECT_EQ(GameControl::instance, first);
    EXPECT_EQ(first->gameState, GameState::Menu);
    int cameras = 0;
    for (Object* r : h.world.AllRoots())
        if (r->GetComponent<MainCameraManager>())
            ++cameras;
    EXPECT_EQ(cameras, 1);
}

// The window decodes the loading screen's pictures while it opens: they must be the very pictures
// (the same objects) that the boot scene's images show, or its first frame would decode them again.
TEST(Startup, TheLoadingScreensPicturesAreTheOnesTheWindowDecodesFirst) {
    GameHarness h("boot_pictures");
    std::set<Picture*> asked;
    std::vector<std::shared_ptr<Picture>> held;
    for (auto& name : BootScreenPictures())
        if (auto p = Picture::FromResource(name)) {
            asked.insert(p.get());
            held.push_back(p);
        }
    ASSERT_FALSE(asked.empty());
    h.Boot();
    h.Frames(1);
    Object* canvas = Object::FindGlobal("LoaderCanvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<Image*> images;
    canvas->GetComponentsInChildren(images, true);
    std::set<Picture*> shown;
    for (Image* i : images)
        if (i->sprite() && i->sprite()->picture)
            shown.insert(i->sprite()->picture.get());
    EXPECT_EQ(shown, asked);
}

// The title screen at rest, visual effects off (no fog): every frame is planned from the lists the
// canvases kept: none walks its tree.
TEST(Startup, TheStillTitleScreenIsPlannedWithoutWalkingItsTrees) {
    GameHarness h("still");
    ASSERT_TRUE(Files::CreateFolder(h.dataDir.string()));
    {
        PlayerDataManager prefs;
        prefs.SaveVideoPreferences(true, TextSize::Medium);
    }
    ASSERT_TRUE(h.BootToMenu());
    h.Seconds(5);  // the fade-in and the first panel
    unsigned long collected = Canvas::passesCollected(h.world);
    unsigned long reused = Canvas::passesReused(h.world);
    h.Frames(120);
    EXPECT_EQ(Canvas::passesCollected(h.world) - collected, 0u);
    EXPECT_GE(Canvas::passesReused(h.world) - reused, 120u);
}

TEST(Startup, DeveloperMarkerShowsTheNodeNameAndMarksTheVersion) {
    GameHarness h("dev");
    Files::WriteText(h.File("special.txt"), "");
    ASSERT_TRUE(h.BootToMenu());
    EXPECT_FALSE(h.gc().isDemoPublic);
    EXPECT_TRUE(Object::FindGlobal("Canvas/NodeNamePanel")->activeSelf());
    const std::string& v = h.gc().playerDataMgr->versionStr;
    EXPECT_EQ(v.substr(v.size() - 4), "_Dev");
    h.gc().LoadNodeSceneFromMenu("n0099", false);
    h.Seconds(3);
    EXPECT_EQ(Object::FindGlobal("Canvas/NodeNamePanel")->GetComponent<Text>()->text(), "n0099");
}

TEST(Startup, WithoutTheLoaderLettingItShowTheMenuNeverOpens) {
    GameHarness h("noshow");
    // The main scene straight away, with no boot loader to set canShow.
    h.world.LoadSceneAsync(1);
    h.Seconds(10);
    ASSERT_NE(GameControl::instance, nullptr);
    ASSERT_NE(h.gc().mainCanvasMgr, nullptr);
    EXPECT_TRUE(h.gc().mainCanvasMgr->isReadyToShow);
    EXPECT_EQ(h.gc().gameState, GameState::IntroMovie);
}

TEST(StateEvents, OneEventPerChangeNestedRaisesAndUnsubscribeDuringDelivery) {
    GameHarness h("events");
    ASSERT_TRUE(h.BootToMenu());
    auto& gc = h.gc();
    std::vector<std::string> seen;
    SubscriptionId self = 0, nested = 0;
    self = GameControl::OnChangeState.Subscribe([&] {
        seen.push_back(std::string("self:") + GameStateName(gc.gameState));
        GameControl::OnChangeState.Unsubscribe(self);  // as a node item does on ClearingData
    });
    nested = GameControl::OnChangeState.Subscribe([&] {
        seen.push_back(std::string("nested:") + GameStateName(gc.gameState));
        if (gc.gameState == GameState::ClearingData)
            gc.ChangeGameState(GameState::Node);
    });
    SubscriptionId last = GameControl::OnChangeState.Subscribe(
        [&] { seen.push_back(std::string("last:") + GameStateName(gc.gameState)); });
    gc.ChangeGameState(GameState::ClearingData);
    // The nested raise reaches everyone still subscribed before the outer one goes on; the outer
    // one then reaches the last handler with the state as it now is.
    EXPECT_EQ(seen, (std::vector<std::string>{"self:ClearingData", "nested:ClearingData", "nested:Node",
                                              "last:Node", "last:Node"}));
    seen.clear();
    gc.ChangeGameState(GameState::Node);  // same state again: still one event
    EXPECT_EQ(seen, (std::vector<std::string>{"nested:Node", "last:Node"}));
    GameControl::OnChangeState.Unsubscribe(nested);
    GameControl::OnChangeState.Unsubscribe(last);
}

TEST(Language, ChangeStoresReloadsThenAnnouncesAndBoundTextsFollow) {
    GameHarness h("lang");
    ASSERT_TRUE(h.BootToMenu());
    auto& gc = h.gc();
    Object* title = Object::FindGlobal("Canvas/ScreensContainer/Screen_1/BackgroundThx/Title");
    ASSERT_NE(title, nullptr);
    std::string readInHandler;
    SubscriptionId id = GameControl::OnChangeLanguage.Subscribe([&] {
        readInHandler = gc.langMgr->getString("thanks_title");
        EXPECT_EQ(gc.playerDataMgr->GetCurrentLang(), CurrentLang::ita);
    });
    gc.OnChangeLangRequest(CurrentLang::ita);
    GameControl::OnChangeLanguage.Unsubscribe(id);
    EXPECT_EQ(gc.currentLang, CurrentLang::ita);
    EXPECT_EQ(readInHandler, gc.langMgr->getString("thanks_title"));
    EXPECT_FALSE(readInHandler.empty());
    LangManager eng(CurrentLang::eng);
    EXPECT_NE(readInHandler, eng.getString("thanks_title"));
}

}  // namespace
}  // namespace fb
