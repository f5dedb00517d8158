/*
 * Registers the component types of each subsystem and the three scenes the game is built from. The
 * boot scene puts the loading canvas up and attaches the loader to it, the main scene creates the
 * object that carries the controller, and the node scene creates a feeder on a fresh object. The
 * scenes are stored as callbacks, so their objects are created when a callback runs, not at
 * registration.
 */
#include "game/GameComponents.h"

#include "audio/AudioComponents.h"
#include "choices/ChoicesComponents.h"
#include "core/CoreComponents.h"
#include "core/GameControl.h"
#include "game/GameLoaderManager.h"
#include "game/NodeFeeder.h"
#include "menus/MenusComponents.h"
#include "packs/PacksComponents.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "playerdata/PlayerDataComponents.h"
#include "presentation/PresentationComponents.h"
#include "selection/SelectionComponents.h"

namespace fb {

void RegisterGameComponents() {
    RegisterCoreComponents();
    RegisterPlayerDataComponents();
    RegisterChoicesComponents();
    RegisterAudioComponents();
    RegisterPresentationComponents();
    RegisterPacksComponents();
    RegisterSelectionComponents();
    RegisterMenusComponents();
}

namespace {
// One name for both uses below, so that the pictures decoded ahead are those of the canvas the
// boot scene instantiates.
constexpr const char* kLoaderCanvas = "LoaderCanvas";
}

std::vector<std::string> BootScreenPictures() {
    return Templates::SpritesOf(kLoaderCanvas);
}

void RegisterGameScenes(World& _world, GameLaunchOptions _launch) {
    _world.RegisterScene(0, "Boot", [] {
        Object* cam = Templates::Instantiate("LoaderCamera");
        Object* canvas = Templates::Instantiate(kLoaderCanvas);
        if (!cam || !canvas) {
            Log::Error("Boot: the loading screen templates are missing");
            return;
        }
        // The loader lives on its canvas so that it outlives the boot scene; its references are set
        // before it wakes, as a scene's would be.
        canvas->SetActive(false);
        auto* loader = canvas->AddComponent<GameLoaderManager>();
        loader->loaderCameraGo = cam;
        loader->loadeCanvasGo = canvas;
        // Either child may be absent from the template; the loader's reference to it is then
        // simply not set.
        if (Object* img = canvas->Find("LoadingImage"))
            loader->loadingImg = img->GetComponent<Image>();
        if (Object* txt = canvas->Find("LoadingText"))
            loader->loadingText = txt->GetComponent<Text>();
        canvas->SetActive(true);
    });
    // The options are captured by value because the callback can run after RegisterGameScenes has
    // returned and its parameter is gone.
    _world.RegisterScene(1, "Main", [_launch] {
        Templates::Instantiate("MainCamera");
        Object* go = Object::Create("GameControl");
        go->SetActive(false);  // the options are the controller's before it wakes
        auto* gc = go->AddComponent<GameControl>();
        gc->packsServerOverride = _launch.packsServer;
        gc->packsCaOverride = _launch.packsCa;
        go->SetActive(true);
    });
    _world.RegisterScene(2, "NodeScene", [] { Object::Create("NodeFeeder")->AddComponent<NodeFeeder>(); });
}

}  // namespace fb
