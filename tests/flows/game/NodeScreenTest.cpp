#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "core/NodeReaderXml.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "presentation/BookManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/ParticlesCameraManager.h"
#include "presentation/TextJustified.h"

namespace fb {
namespace {
using testing::GameHarness;

std::string LongestStory(const std::string& _lang) {
    std::string best;
    for (auto& e : std::filesystem::directory_iterator(FATEBOOK_TEST_DATA "/../../resources/Nodes")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        NodeReadResult r = NodeReaderXml::ReadNodeData(ss.str(), _lang);
        if (r.ok() && r.node->nodeStory.storyText.size() > best.size())
            best = r.node->nodeStory.storyText;
    }
    return best;
}

Object* NodeContainer(GameHarness& _h) {
    return _h.gc().mainCanvasMgr ? _h.gc().mainCanvasMgr->nodeContainer : nullptr;
}

// The player left node audio off: the next node's off control blinks twice by itself, and the
// controls come up on a tap.
TEST(NodeScreen, NodeStartedWithAudioOffBlinksTheOffControlTwice) {
    GameHarness h("ctrls_audio_off");
    ASSERT_TRUE(h.BootToMenu());
    h.gc().SetPauseAudioAtStart(true);
    h.gc().ChangeGameState(GameState::ClearingData);
    h.gc().ChangeGameState(GameState::Node);
    Object* ctrls = Templates::Instantiate("NodeControlsPanel", NodeContainer(h));
    ASSERT_TRUE(ctrls);
    auto* mgr = ctrls->GetComponent<NodeControlsManager>();
    mgr->InitNodeCtrlsMgr(false);
    EXPECT_TRUE(mgr->audioPausePressed);
    Object* off = ctrls->Find("ContainerPanel/AudioBtnOff");
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(ctrls->Find("ContainerPanel/AudioBtnOn")->activeSelf());
    mgr->SetBookChoicesRefsAndStart(nullptr, nullptr);
    int blinks = 0;
    bool up = false;
    for (int i = 0; i < 5 * 60; ++i) {
        h.Frames(1);
        bool full = NodeControlsManager::AlphaOf(off) >= 1.0f;
        if (full && !up)
            ++blinks;
        up = full;
    }
    EXPECT_EQ(blinks, 2);
    EXPECT_EQ(NodeControlsManager::AlphaOf(off), 0.0f);
    // Turning audio on is remembered for the next nodes.
    mgr->OnAudioOffBtn();
    EXPECT_FALSE(h.gc().pauseAudioAtStart);
    // The main-menu control opens the exit confirmation over the node; back in the node, the save
    // button may be pressed again.
    int exitPanels = 0, saveResets = 0;
    mgr->links.OpenExitConfirmPanel = [&] { ++exitPanels; };
    mgr->links.ResetSaveBtnClicked = [&] { ++saveResets; };
    mgr->OnMainMenuBtn();
    EXPECT_EQ(h.gc().gameState, GameState::NodeOption);
    EXPECT_TRUE(mgr->fromNodeOption);
    EXPECT_EQ(exitPanels, 1);
    h.gc().ChangeGameState(GameState::Node);
    EXPECT_FALSE(mgr->fromNodeOption);
    EXPECT_EQ(saveResets, 1);
    EXPECT_TRUE(ctrls->Find("ContainerPanel/AudioBtnOn")->activeSelf());
    // The next node removes the controls.
    h.gc().ChangeGameState(GameState::ClearingData);
    h.Frames(1);
    EXPECT_EQ(NodeContainer(h)->Find("NodeControlsPanel"), nullptr);
}

// A node screen with the longest text of the demo, in the largest text size, with the book open:
// written to build/screenshots/node_book_larger.png for a look.
TEST(NodeScreen, LongTextAtTheLargestSizeOnScreen) {
    GameHarness h("book_larger");
    ASSERT_TRUE(h.BootToMenu());
    h.gc().SaveVideoPreferences(false, TextSize::Larger);
    h.gc().ChangeGameState(GameState::ClearingData);
    h.gc().ChangeGameState(GameState::Node);
    Object* container = NodeContainer(h);
    ASSERT_TRUE(container);
    Object* back = Object::Create("NodeBackground", container);
    back->rect.Stretch();
    back->AddComponent<Image>()->SetSpritePath("Sprites/013");
    Object* book = Templates::Instantiate("Book", container);
    auto* bookMgr = book->GetComponent<BookManager>();
    bookMgr->InitBook(LongestStory("ita"));
    Object* ctrls = Templates::Instantiate("NodeControlsPanel", container);
    auto* ctrlsMgr = ctrls->GetComponent<NodeControlsManager>();
    ctrlsMgr->InitNodeCtrlsMgr(false);
    bookMgr->SetContainerPanelActive = [ctrlsMgr](bool _on) { ctrlsMgr->SetContainerPanelActive(_on); };
    h.Seconds(0.5);
    ASSERT_TRUE(bookMgr->bookDone);
    EXPECT_EQ(bookMgr->bookText->fontSize(), 55);
    ctrlsMgr->SetBookChoicesRefsAndStart(nullptr, bookMgr);
    ASSERT_TRUE(h.Click(ctrls->Find("ContainerPanel/BookButton")->Path()));
    EXPECT_TRUE(bookMgr->panelContainer->activeInHierarchy());
    EXPECT_FALSE(ctrls->Find("ContainerPanel")->activeSelf());
    // The node's particles are not drawn over the open book.
    ParticlesCameraManager* particles = h.gc().particlesCameraMgr;
    ASSERT_TRUE(particles);
    Object* particlesCam = particles->cameraParticlesGo.get();
    ASSERT_TRUE(particlesCam);
    EXPECT_FALSE(particlesCam->activeSelf());
    h.Seconds(3);

    auto renderer = SdlRenderer::CreateOffscreen(1920, 1080);
    DrawWorld(*renderer, h.world);
    const std::string dir = FATEBOOK_BUILD_RESOURCES_DIR "/../screenshots";
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/node_book_larger.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 50000u);

    // Back: the book closes, the controls return.
    ASSERT_TRUE(h.Click(book->Find("PanelContainer/LeftCtrlPanel/BackButton")->Path()));
    EXPECT_FALSE(bookMgr->panelContainer->activeSelf());
    EXPECT_TRUE(ctrls->Find("ContainerPanel")->activeSelf());
    EXPECT_TRUE(particlesCam->activeSelf());

    // A tap brings the controls up over the picture: build/screenshots/node_controls.png.
    ctrlsMgr->SetIconFateTextFont(20, FontStyle::Normal);
    ctrlsMgr->SetIconFateText("3");
    ASSERT_TRUE(h.Click(ctrls->Find("ContainerPanel")->Path()));
    h.Seconds(2);
    EXPECT_EQ(NodeControlsManager::AlphaOf(ctrls->Find("ContainerPanel/OptionButton")), 1.0f);
    DrawWorld(*renderer, h.world);
    ASSERT_TRUE(renderer->SaveScreenshot(dir + "/node_controls.png"));
}

}  // namespace
}  // namespace fb
