// The node background with its picture and particle layers, and the particles camera, in the real
// game booted headless to the main menu. Pictures come from story-pack archives made in the data
// folder from the demo story's own generated pictures (node n0002: a vault, a salamander, an
// ember-stone, and ash).
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include <chrono>
#include <thread>
#include "../game/GameHarness.h"
#include "core/AssetsBundleLoader.h"
#include "core/NodeLayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesCamera.h"
#include "platform/particles/UIParticlesDepthMask.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/BackgroundManager.h"
#include "presentation/MainCanvasManager.h"
#include "presentation/NodeLayerManager.h"
#include "presentation/ParticlesCameraManager.h"
#include "presentation/VideoPlayerMgr.h"

namespace fb {
namespace {
namespace fs = std::filesystem;
using testing::GameHarness;

// The pack archive of an asset: AssetBundles/<name> holding <last part>.<ext>.
void PackAsset(const GameHarness& _h, const std::string& _name, const std::string& _ext) {
    // The folders in _name are kept on both sides: "layers/vault/salamander" with "png" is read
    // from layers/vault/salamander.png under the test media, and goes to the file
    // AssetBundles/layers/vault/salamander, which has no extension and holds the single entry
    // salamander.png.
    const fs::path source = fs::path(FATEBOOK_TEST_MEDIA) / (_name + "." + _ext);
    std::ifstream in(source, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A source that cannot be opened also reads as empty, so this catches a wrong name too. An
    // ASSERT returns only from the function it stands in, which must return void: a failure here
    // ends the packing and is recorded, but the calling test goes on.
    ASSERT_FALSE(bytes.empty()) << source;
    const fs::path file = _h.dataDir / "AssetBundles" / _name;
    fs::create_directories(file.parent_path());
    int err = 0;
    // ZIP_TRUNCATE drops what an earlier archive of the same name held, so the pack has just the
    // entry added below.
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // The last argument of zip_source_buffer is 1, which makes libzip release the buffer with
    // free(). It must therefore come from malloc, and the vector's own memory cannot be passed.
    void* copy = malloc(bytes.size());
    memcpy(copy, bytes.data(), bytes.size());
    const std::string entry = fs::path(_name).filename().string() + "." + _ext;
    ASSERT_GE(zip_file_add(z, entry.c_str(), zip_source_buffer(z, copy, bytes.size(), 1), 0), 0);
    // libzip writes the archive to disk only at zip_close, so the file cannot be loaded before
    // this succeeds.
    ASSERT_EQ(zip_close(z), 0);
}

// Counts log entries, not occurrences: an entry that holds _text twice still adds one. The count
// runs over the whole history, so a test that wants its own lines clears the history first.
int CountLines(const std::string& _text) {
    int n = 0;
    for (auto& l : Log::History()) n += l.find(_text) != std::string::npos;
    return n;
}

class NodeBackgroundFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the booted
        // game without checking it again.
        ASSERT_TRUE(h.BootToMenu());
        PackAsset(h, "backs/ferrik_vault", "png");
        PackAsset(h, "layers/vault/salamander", "png");
        PackAsset(h, "layers/vault/ember_stone", "png");
    }
    // What the node runtime does for a node with a picture: clear, enter, background, layers.
    Object* EnterNode(const std::vector<NodeLayer>& _layers) {
        // ClearingData goes first because it is the state that removes the previous node's
        // background from the container.
        h.gc().ChangeGameState(GameState::ClearingData);
        h.gc().ChangeGameState(GameState::Node);
        Object* container = h.gc().mainCanvasMgr->nodeContainer;
        Object* back = Templates::Instantiate("NodeBackground", container);
        if (!back)
            return nullptr;
        // The callback receives the archive the sprite was loaded from, and the fixture keeps it
        // in archives. Without a sprite the background stays without its picture, but the layers
        // are still built.
        if (auto sprite = h.gc().assetsLoader->GetBackgroundSprite(
                "backs/ferrik_vault", [this](auto _a) { archives.push_back(_a); }))
            back->GetComponent<Image>()->SetSprite(*sprite);
        back->GetComponent<BackgroundManager>()->InitBackGround(_layers);
        return back;
    }
    // The fourth and fifth arguments of a NodeLayer are its position, the last one names a
    // particle effect. Picture layers leave the effect empty, and the particle layer leaves the
    // asset path empty.
    static std::vector<NodeLayer> N0002() {
        return {NodeLayer(1, "layer", "layers/vault/salamander", 0, 0, 0, ""),
                NodeLayer(2, "layer", "layers/vault/ember_stone", 0, 0, 0, ""),
                NodeLayer(3, "particles", "", 0, 0, 0, "ash")};
    }
    GameHarness h{"node_background"};
    // Declared after h, so these shares in the archives are released before the harness is torn
    // down.
    std::vector<std::shared_ptr<ResourceArchive>> archives;
};

// Name and depth are counted differently. The name takes the index in the list, while the depth
// goes down by 10 for each layer really built. The entry without a kind at index 1 thus leaves a
// gap in the names but none in the depths: ember_stone, at index 2, is nodeLayer_2 at -20, not
// -30. The first argument of a NodeLayer (7, 4, 5 here) plays no part in either.
TEST_F(NodeBackgroundFlow, LayersAreBuiltInTheNodesOrderAtTheirDepthsAndTheEffectStartsAfterItSettles) {
    std::vector<NodeLayer> layers;
    layers.push_back(N0002()[0]);
    layers.emplace_back(7, "", "", 0, 0, 0, "");  // no kind: left out, keeps its number
    layers.push_back(N0002()[1]);
    layers.push_back(N0002()[2]);
    layers.emplace_back(4, "anim", "", 0, 0, 0, "");
    layers.emplace_back(5, "layer", "layers/vault/salamander", 40, -25, 0, "");
    Object* back = EnterNode(layers);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect.localZ, 100);
    EXPECT_EQ(back->Size().x, 1920);
    h.Frames(2);
    std::vector<std::string> names;
    for (auto& c : back->children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"nodeLayer_0", "nodeLayer_2", "nodeLayer_3", "nodeLayer_4",
                                               "nodeLayer_5"}));
    struct Expect {
        const char* name;
        float z;
        bool picture;
    } table[] = {{"nodeLayer_0", -10, true},
                 {"nodeLayer_2", -20, true},
                 {"nodeLayer_3", -30, false},
                 {"nodeLayer_4", -40, false},
                 {"nodeLayer_5", -50, true}};
    for (auto& e : table) {
        SCOPED_TRACE(e.name);
        Object* o = back->Find(e.name);
        ASSERT_NE(o, nullptr);
        auto* mgr = o->GetComponent<NodeLayerManager>();
        EXPECT_EQ(mgr->layerZ, e.z);
        EXPECT_EQ(o->rect.localZ, e.z);
        auto* img = o->GetComponent<Image>();
        // One value covers both kinds of layer. A picture layer needs an enabled Image with a
        // valid sprite, while a particle layer may have no Image, a disabled one or one without a
        // sprite. The null test must stay first, as the rest goes through img.
        EXPECT_EQ(img != nullptr && img->enabled() && img->sprite() && img->sprite()->valid(), e.picture);
        if (e.picture) {
            EXPECT_TRUE(mgr->assetToUnload != nullptr);
            EXPECT_EQ(o->GetComponent<UIParticlesDepthMask>()->alphaThreshold, 0.9f);
            EXPECT_TRUE(o->GetComponent<UIParticlesDepthMask>()->enabled());
        }
    }
    EXPECT_EQ(back->Find("nodeLayer_5")->rect.anchoredPosition(), (Vec2{40, -25}));
    // "anim" builds a particle layer that shows nothing.
    EXPECT_EQ(back->Find("nodeLayer_4")->childCount(), 0);
    // The ash is in place at once but starts only once fitted, 1.258 s later.
    Object* ash = back->Find("nodeLayer_3")->GetComponent<NodeLayerManager>()->layerParticleGo.get();
    ASSERT_NE(ash, nullptr);
    auto* ps = ash->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_NE(ps, nullptr);
    // Only two frames have run so far, so the effect must still be waiting. Running more time
    // before this check would let it start.
    EXPECT_FALSE(ps->isPlaying());
    // 1.3 s is just 0.042 s past the settling time, so a noticeably later start fails here.
    h.Seconds(1.3);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);

    // The next node clears it all and lets go of the pack archives.
    auto held = back->Find("nodeLayer_0")->GetComponent<NodeLayerManager>()->assetToUnload;
    // The shared_ptr was copied out beforehand because back and its layers are gone after this
    // state, and back must not be used again. nodeLayer_5 shows the same picture as nodeLayer_0,
    // so a share it had in this archive must be given up too for the count to come down to 1.
    h.gc().ChangeGameState(GameState::ClearingData);
    h.Frames(1);
    EXPECT_EQ(Object::FindGlobal("MainCanvas/NodeContainer/NodeBackground"), nullptr);
    EXPECT_TRUE(h.gc().mainCanvasMgr->nodeContainer->Find("NodeBackground") == nullptr);
    EXPECT_EQ(held.use_count(), 1);  // only this test holds it now
}

TEST_F(NodeBackgroundFlow, AMissingPictureIsLoggedOnceWithTheNodeAndAssetAndTheOtherLayersShow) {
    // Cleared before the node is entered, so that the exact counts below cover this node and not
    // the boot.
    Log::ClearHistory();
    Object* back = EnterNode({NodeLayer(1, "layer", "layers/vault/nowhere", 0, 0, 0, ""),
                              NodeLayer(2, "layer", "", 0, 0, 0, ""),
                              NodeLayer(3, "layer", "layers/vault/ember_stone", 0, 0, 0, ""),
                              NodeLayer(4, "particles", "", 0, 0, 0, "no_such_effect")});
    ASSERT_NE(back, nullptr);
    // Longer than the 1.258 s an effect waits, so a message repeated by later frames or by the
    // delayed start would push the counts above 1.
    h.Seconds(2);
    // A picture layer that fails is still built and keeps its name, with its Image switched off.
    // This differs from an entry without a kind, which gets no object at all.
    EXPECT_FALSE(back->Find("nodeLayer_0")->GetComponent<Image>()->enabled());
    EXPECT_FALSE(back->Find("nodeLayer_1")->GetComponent<Image>()->enabled());
    EXPECT_TRUE(back->Find("nodeLayer_2")->GetComponent<Image>()->enabled());
    // The Italian texts are the game's own messages, for a layer with a missing resource or wrong
    // path and for one whose type is null or missing. They are matched literally, so a change of
    // wording there must be made here too.
    EXPECT_EQ(CountLines("RILEVATO LAYER CON RISORSA MANCANTE O PATH ERRATO"), 1);
    EXPECT_EQ(CountLines("layers/vault/nowhere"), 2);  // the archive lookup's line and ours
    EXPECT_EQ(CountLines("RILEVATO LAYER CON TYPE nullo o mancante"), 1);
    EXPECT_EQ(CountLines("Particles/no_such_effect\" missing"), 1);
    EXPECT_EQ(h.gc().gameState, GameState::Node);
}

TEST_F(NodeBackgroundFlow, WithVideoEffectsOffParticleLayersStayEmpty) {
    // True as first argument turns the effects off. It is saved before the node is entered, so the
    // layers are built under it.
    h.gc().SaveVideoPreferences(true, TextSize::Medium);
    Object* back = EnterNode(N0002());
    ASSERT_NE(back, nullptr);
    // Well past the 1.258 s start, so an empty particle layer cannot be one that is merely still
    // waiting.
    h.Seconds(2);
    EXPECT_EQ(back->Find("nodeLayer_2")->childCount(), 0);
    EXPECT_TRUE(back->Find("nodeLayer_1")->GetComponent<Image>()->enabled());
}

TEST_F(NodeBackgroundFlow, Screenshot) {
    auto renderer = SdlRenderer::CreateOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    Object* back = EnterNode(N0002());
    ASSERT_NE(back, nullptr);
    // The ash starts after 1.258 s, which leaves it more than 2.7 s to spread before the picture
    // is taken.
    h.Seconds(4);
    DrawWorld(*renderer, h.world);
    const std::string path = (fs::temp_directory_path() / "fatebook_node_background.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    // The size is a rough measure of content, since picture detail compresses badly. The file
    // stays in the temp folder to be looked at.
    EXPECT_GT(fs::file_size(path), 10000u);
}

// --- the particles camera

class ParticlesCameraFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.BootToMenu());
        // The manager may be absent or lack its references right after boot, so frames run until
        // refSetted is true, 120 at most. mgr() is tested before it is followed.
        for (int i = 0; i < 120 && !(mgr() && mgr()->refSetted); ++i) h.Frames(1);
        ASSERT_NE(mgr(), nullptr);
        ASSERT_TRUE(mgr()->refSetted);
    }
    // Asked from the game controller at each use, so no pointer is kept from before the manager
    // existed.
    ParticlesCameraManager* mgr() { return h.gc().particlesCameraMgr; }
    bool camera() { return mgr()->cameraParticlesGo.get() && mgr()->cameraParticlesGo->activeSelf(); }
    bool mainFx() { return mgr()->mainMenuParticlesGos.at(0)->activeSelf(); }
    bool selFx() {
        return mgr()->selMenuParticlesGos.at(0)->activeSelf() &&
               mgr()->selMenuParticlesGos.at(1)->activeSelf();
    }
    // Not the same as !selFx(): with one effect on and one off, both functions are false. A test
    // that wants the pair hidden has to ask for this one.
    bool selFxOff() {
        return !mgr()->selMenuParticlesGos.at(0)->activeSelf() &&
               !mgr()->selMenuParticlesGos.at(1)->activeSelf();
    }
    GameHarness h{"particles_camera"};
};

TEST_F(ParticlesCameraFlow, MenuEffectsAndCameraFollowTheGameStateAndThePanels) {
    ASSERT_EQ(mgr()->mainMenuParticlesGos.size(), 1u);
    ASSERT_EQ(mgr()->selMenuParticlesGos.size(), 2u);
    EXPECT_EQ(mgr()->mainMenuParticlesGos[0]->parent(), h.gc().mainCanvasMgr->menuContainerGo);
    EXPECT_EQ(mgr()->selMenuParticlesGos[0]->parent(), h.gc().mainCanvasMgr->screen2);
    EXPECT_EQ(mgr()->selMenuParticlesGos[0]->GetSiblingIndex(),
              0);  // the dust lies under the selection screen
    EXPECT_EQ(mgr()->selMenuParticlesGos[0]->LocalPosition(), (Vec2{0, -250}));
    EXPECT_EQ(mgr()->selMenuParticlesGos[0]->rect.localZ, 1000);
    EXPECT_TRUE(mainFx());
    EXPECT_TRUE(camera());
    EXPECT_TRUE(ParticlesCamera::ParticlesVisible(h.world));

    // The selection effects are switched on by this call, and the change to Loading then has to
    // hide them without another call.
    mgr()->SetSelMenuParticlesGosActivation(true);
    EXPECT_TRUE(selFx());
    h.gc().ChangeGameState(GameState::Loading);
    EXPECT_TRUE(selFxOff());
    h.gc().ChangeGameState(GameState::ClearingData);
    h.gc().ChangeGameState(GameState::Node);
    EXPECT_FALSE(mainFx());
    EXPECT_TRUE(camera());

    // A panel over the node hides every particle, and its closing shows them again.
    mgr()->SetPartcilesCameraActive(false);
    EXPECT_FALSE(camera());
    EXPECT_FALSE(ParticlesCamera::ParticlesVisible(h.world));
    mgr()->SetPartcilesCameraActive(true);
    EXPECT_TRUE(ParticlesCamera::ParticlesVisible(h.world));
    mgr()->SetPartcilesCameraActive(false);
    // The game is already in Node here, so the change must take effect even when the state stays
    // the same. That is what brings the camera back.
    h.gc().ChangeGameState(GameState::Node);  // back from a panel
    EXPECT_TRUE(camera());

    h.gc().ChangeGameState(GameState::Menu);
    EXPECT_TRUE(mainFx());
    EXPECT_TRUE(camera());
}

TEST_F(ParticlesCameraFlow, HiddenCameraDrawsNoParticle) {
    // The main menu's fog is drawn into the main canvas while the camera is on, and not at all once off.
    h.Seconds(1);
    // The second run beforehand gives the fog time to emit; with no particles yet, both lists
    // could be equally long.
    auto* canvas = h.gc().mainCanvasGo->GetComponent<Canvas>();
    DrawList on, off;
    // No frame runs between the two collections, so the camera is the only thing that differs
    // between them.
    canvas->Collect(on);
    mgr()->SetPartcilesCameraActive(false);
    canvas->Collect(off);
    EXPECT_GT(on.size(), off.size());
}

TEST_F(ParticlesCameraFlow, WithVideoEffectsOffTheMenuEffectsHideAndTheCameraIsLeftAlone) {
    h.gc().SaveVideoPreferences(true, TextSize::Medium);
    // Brings the manager in line with the saved preference, so it has to follow the save.
    mgr()->SetEfxActivationByPlayerPref();
    EXPECT_TRUE(mgr()->isEfxDisabled);
    EXPECT_FALSE(mainFx());
    EXPECT_TRUE(selFxOff());
    EXPECT_TRUE(camera());  // unchanged
    // With effects off, requests to the manager are ignored: the camera stays on here, and the
    // selection effects stay hidden when asked for below.
    mgr()->SetPartcilesCameraActive(false);
    EXPECT_TRUE(camera());
    mgr()->SetSelMenuParticlesGosActivation(true);
    EXPECT_TRUE(selFxOff());
    // Returning to Menu normally shows the fog, so this checks that the state change respects the
    // preference as well.
    h.gc().ChangeGameState(GameState::Node);
    h.gc().ChangeGameState(GameState::Menu);
    EXPECT_FALSE(mainFx());

    // On again: the menu shows its fog at once.
    h.gc().SaveVideoPreferences(false, TextSize::Medium);
    mgr()->SetEfxActivationByPlayerPref();
    EXPECT_TRUE(mainFx());
    // Turning effects on again restores only the fog. The selection effects stay hidden, although
    // they were asked for while effects were off.
    EXPECT_TRUE(selFxOff());
    EXPECT_TRUE(camera());
}

TEST(ParticlesCameraStart, APlayerWhoTurnedEffectsOffNeverSeesTheMenuEffects) {
    {
        // The inner scope ends the first game before the second one starts on the same data
        // folder.
        GameHarness first("particles_off_start");
        ASSERT_TRUE(first.BootToMenu());
        first.gc().SaveVideoPreferences(true, TextSize::Medium);
    }
    // False keeps the data the first game left, and with it the saved preference under test.
    GameHarness h("particles_off_start", false);
    ASSERT_TRUE(h.BootToMenu());
    auto* mgr = h.gc().particlesCameraMgr;
    ASSERT_NE(mgr, nullptr);
    for (int i = 0; i < 120 && !mgr->refSetted; ++i) h.Frames(1);
    ASSERT_TRUE(mgr->refSetted);
    EXPECT_TRUE(mgr->isEfxDisabled);
    for (auto* list : {&mgr->mainMenuParticlesGos, &mgr->selMenuParticlesGos})
        for (auto& e : *list) EXPECT_FALSE(e->activeSelf()) << e->name;
    // Removed by hand so that the saved preference does not stay behind for a later run.
    std::filesystem::remove_all(h.dataDir);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// The movie node as the node runtime builds it: the template under the node container, the clip
// from its pack archive, then played; the picture shows on screen and the next ClearingData ends it.
TEST(MovieNodeFlow, TheDemoMovieShowsFittedInTheMainCanvasAndGoesWithTheNextNode) {
    GameHarness h("movie_node");
    ASSERT_TRUE(h.BootToMenu());
    PackAsset(h, "movies/ferrik_collapse", "webm");
    h.gc().ChangeGameState(GameState::ClearingData);
    h.gc().ChangeGameState(GameState::Node);
    Object* movie = Templates::Instantiate("VideoNode", h.gc().mainCanvasMgr->nodeContainer);
    ASSERT_NE(movie, nullptr);
    std::shared_ptr<ResourceArchive> archive;
    // The callback's archive is kept in a local variable, so that its use count can be read once
    // the node is gone.
    auto clip = h.gc().assetsLoader->GetVideoClip("movies/ferrik_collapse", [&](auto _a) { archive = _a; });
    ASSERT_TRUE(clip.has_value());
    auto* player = movie->GetComponent<VideoPlayer>();
    auto* mgr = movie->GetComponent<VideoPlayerMgr>();
    player->SetClip(VideoClip::FromBytes(clip->bytes, clip->name));
    mgr->PlayNodeVideo(archive, false);
    VideoPlayer::SetWaitForDecoder(h.world, true);  // as the headless app runs
    h.Seconds(4);
    // Both checks need a movie that is still running after four seconds.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(mgr->videoDone);
    // Nothing of the menus shows through: no particle effect is active over the movie.
    std::vector<ParticleSystem*> shown;
    for (Object* r : h.world.AllRoots()) r->GetComponentsInChildren<ParticleSystem>(shown);
    // Each effect found is a failure of its own with its object path, so the report names what
    // showed through.
    for (auto* s : shown) ADD_FAILURE() << s->object().Path();
    auto renderer = SdlRenderer::CreateOffscreen(1920, 1080);
    DrawWorld(*renderer, h.world);
    const std::string path = (fs::temp_directory_path() / "fatebook_movie_node.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    EXPECT_GT(fs::file_size(path), 100000u);  // a painted frame, not a black screen

    h.gc().ChangeGameState(GameState::ClearingData);
    h.Frames(1);
    EXPECT_EQ(h.gc().mainCanvasMgr->nodeContainer->Find("VideoNode"), nullptr);
    // A count of 1 is the local variable's own share: the manager that was given the archive, and
    // the loader, hold it no longer.
    EXPECT_EQ(archive.use_count(), 1);
}

}  // namespace
}  // namespace fb
