#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/ScriptRunner.h"
#include "app/WarpDriver.h"
#include "core/GameControl.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/OfflineAudioDevice.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/device/FramePacer.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/object/ComponentRegistry.h"
#include "platform/object/World.h"
#include "platform/render/Picture.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/MainCanvasManager.h"

namespace fb {
namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
// A window whose screen has looked the same for this many frames (half a second) is still: its
// frames then come every kStillFrameMs, or at once when input arrives. A timer that ends on a still
// screen (a notice's stay, the narration's end) shows its effect up to that much later.
constexpr unsigned long kStillAfterFrames = 30;
constexpr int kStillFrameMs = 50;

void DumpTree(Object* _o, int _depth, std::string& _out) {
    _out += std::string(static_cast<size_t>(_depth) * 2, ' ') + _o->name;
    if (!_o->activeSelf())
        _out += " (inactive)";
    std::string types;
    for (auto& c : _o->components()) types += std::string(types.empty() ? "" : ", ") + c->TypeName();
    if (!types.empty())
        _out += " [" + types + "]";
    if (auto* t = _o->GetComponent<Text>())
        _out += " \"" + t->text() + "\"";
    _out += "\n";
    for (auto& k : _o->children()) DumpTree(k.get(), _depth + 1, _out);
}

// The commands of the script that act on the interface and the game.
void AddGameCommands(ScriptRunner& _runner) {
    auto findActive = [](const std::string& _path, std::string& _why) -> Object* {
        Object* o = Object::FindGlobal(_path);
        if (!o)
            _why = "no object at " + _path;
        else if (!o->activeInHierarchy())
            _why = _path + " is not active";
        return _why.empty() ? o : nullptr;
    };
    // The active object at _path and the dispatcher that takes its input; nulls with _why set.
    auto target = [findActive](const std::string& _path,
                               std::string& _why) -> std::pair<Object*, EventSystem*> {
        Object* o = findActive(_path, _why);
        EventSystem* es = o ? EventSystem::Current() : nullptr;
        if (o && !es)
            _why = "no input dispatcher";
        return es ? std::pair{o, es} : std::pair<Object*, EventSystem*>{};
    };
    _runner.AddCommand("click", [target](const std::string& _path) -> std::string {
        std::string why;
        auto [o, es] = target(_path, why);
        if (!o)
            return why;
        if (!es->Click(o))
            return _path + " is not on a canvas";
        return "";
    });
    // The pointer moved onto the centre of an object without pressing, for its over look.
    _runner.AddCommand("hover", [target](const std::string& _path) -> std::string {
        std::string why;
        auto [o, es] = target(_path, why);
        if (!o)
            return why;
        const Vec2 p = es->ScreenPointOf(o);
        if (p.x < 0 && p.y < 0)
            return _path + " is not on a canvas";
        es->PointerMove(p);
        return "";
    });
    _runner.AddCommand("type", [](const std::string& _text) -> std::string {
        if (EventSystem* es = EventSystem::Current()) {
            es->TypeText(_text);
            return "";
        }
        return "no input dispatcher";
    });
    _runner.AddCommand("key", [](const std::string& _name) -> std::string {
        if (EventSystem* es = EventSystem::Current()) {
            es->Key(_name);
            return "";
        }
        return "no input dispatcher";
    });
    _runner.AddCommand("expect-active", [findActive](const std::string& _path) -> std::string {
        std::string why;
        findActive(_path, why);
        return why;
    });
    _runner.AddCommand("expect-text", [](const std::string& _arg) -> std::string {
        std::string path, want;
        SplitFirstWord(_arg, path, want);
        Object* o = Object::FindGlobal(path);
        if (!o)
            return "no object at " + path;
        Text* t = o->GetComponentInChildren<Text>(true);
        if (!t)
            return path + " has no text";
        if (t->text() != want)
            return "text is \"" + t->text() + "\"";
        return "";
    });
    _runner.AddCommand("dump-tree", [](const std::string&) -> std::string {
        std::string out;
        for (Object* r : World::Current().AllRoots()) DumpTree(r, 0, out);
        std::fputs(out.c_str(), stdout);
        std::fflush(stdout);
        return "";
    });
    _runner.AddCommand("expect-log", [](const std::string& _text) -> std::string {
        return Log::HistoryContains(_text) ? "" : "no log line contains \"" + _text + "\"";
    });
    // Waits on what arrives in real time (downloads): frames go on, with a little real time between
    // them, until the object is active or the log holds the text; up to a minute.
    auto waitFor = [&_runner](std::function<bool()> _done, std::string _what) -> std::string {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!_done()) {
            if (std::chrono::steady_clock::now() > end)
                return "gave up waiting for " + _what;
            _runner.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return "";
    };
    _runner.AddCommand("wait-active", [waitFor](const std::string& _path) -> std::string {
        return waitFor(
            [_path] {
                Object* o = Object::FindGlobal(_path);
                return o && o->activeInHierarchy();
            },
            _path);
    });
    _runner.AddCommand("wait-log", [waitFor](const std::string& _text) -> std::string {
        return waitFor([_text] { return Log::HistoryContains(_text); }, "the log line \"" + _text + "\"");
    });
    _runner.AddCommand("expect-state", [](const std::string& _name) -> std::string {
        GameState want;
        if (!ParseGameState(_name, want))
            return "unknown state " + _name;
        auto* gc = GameControl::instance;
        if (!gc)
            return "the game controller does not exist";
        if (gc->gameState != want)
            return std::string("state is ") + GameStateName(gc->gameState);
        return "";
    });
    // For scripts that need a screen reached only after long play (the save list of a node whose
    // save is not due yet): the state change the game's own button would make.
    _runner.AddCommand("set-state", [](const std::string& _name) -> std::string {
        GameState want;
        if (!ParseGameState(_name, want))
            return "unknown state " + _name;
        auto* gc = GameControl::instance;
        if (!gc)
            return "the game controller does not exist";
        gc->ChangeGameState(want);
        return "";
    });
}

}  // namespace

int RunApp(const AppOptions& _o) {
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(_o.logLevel, level);
    Log::SetPrintLevel(level);
    Log::Info("App: started");
    Files::SetDataPath(_o.dataDir.empty() ? Files::DefaultDataPath() : _o.dataDir);
    if (!Files::CreateFolder(Files::DataPath())) {
        std::fprintf(stderr, "cannot create the data folder %s\n", Files::DataPath().c_str());
        return 1;
    }
    if (_o.seed)
        Random::Seed(*_o.seed);

    // A headless run paints only for its screenshots: without any, frames are planned and counted
    // by the null renderer and never rasterised.
    bool wantsPixels = !_o.headless;
    if (_o.headless && !_o.script.empty()) {
        std::vector<ScriptRunner::Line> lines;
        std::string ignored;
        if (auto text = Files::ReadText(_o.script); text && ScriptRunner::Parse(*text, lines, ignored))
            for (auto& l : lines) wantsPixels = wantsPixels || l.command == "screenshot";
    }
    // The option, else the machine's setting, else what the machine has.
    RendererChoice choice = RendererChoice::Auto;
    if (!_o.renderer.empty()) {
        ParseRendererChoice(_o.renderer, choice);
    } else if (const char* env = std::getenv("FATEBOOK_RENDERER"); env && *env) {
        if (!ParseRendererChoice(env, choice))
            Log::Warning("FATEBOOK_RENDERER=\"{}\" is not auto, gl or software; choosing by the machine",
                         env);
    }
    // The loading screen's pictures decode while the window opens: its first frame shows them.
    std::vector<std::shared_ptr<Picture>> firstPictures;
    if (!_o.headless)
        for (const std::string& name : BootScreenPictures())
            if (auto p = Picture::FromResource(name))
                firstPictures.push_back(std::move(p));
    std::unique_ptr<Renderer> renderer =
        !_o.headless  ? SdlRenderer::CreateWindowed("fatebook", _o.windowW, _o.windowH, _o.fullscreen, choice,
                                                    firstPictures)
        : wantsPixels ? SdlRenderer::CreateOffscreen(_o.windowW, _o.windowH)
                      : Renderer::CreateNull(_o.windowW, _o.windowH);
    if (!renderer) {
        std::fprintf(stderr, "no window could be opened; try --headless\n");
        return 1;
    }
    Device::SetScreenSize(renderer->width(), renderer->height());
    Log::Info("App: window open");
    // The text engine and the HTTP library bring some fifty libraries between them: they are opened
    // on a thread of their own once the window is open (earlier, they would slow SDL's opening of
    // it), and the first font or client waits for them only if they are not open yet.
    std::jthread preload([] {
        FontFace::PreloadTextEngine();
        HttpClient::Preload();
    });

    Mixer mixer;
    OfflineAudioDevice offline;
    SdlAudioDevice sdlAudio;
    // The sound card opens on its own thread while the first frames are drawn; until it is ready
    // (or for good, without one) the offline device keeps the mixer's time.
    bool offlineAudio = true;
    offline.Start(mixer);
    if (!_o.headless)
        sdlAudio.OpenInBackground();
    auto followAudio = [&] {
        if (_o.headless || !offlineAudio)
            return;
        switch (sdlAudio.Poll()) {
            case SdlAudioDevice::Opening::Ready:
                offline.Stop();
                if (sdlAudio.Attach(mixer)) {
                    offlineAudio = false;
                } else {
                    offline.Start(mixer);
                    offline.SetSilent(true);
                    sdlAudio.Stop();
                    Log::Warning("No sound device; the game goes on silent");
                }
                break;
            case SdlAudioDevice::Opening::Failed:
                // Nobody will hear the mix: the offline device keeps its time without making it.
                offline.SetSilent(true);
                sdlAudio.Stop();
                Log::Warning("No sound device; the game goes on silent");
                break;
            default:
                break;
        }
    };

    World world;
    std::string roots;
    for (auto& r : ResourceStore::Roots()) roots += (roots.empty() ? "" : ", ") + r;
    Log::Info("Resources: {}", roots);
    RegisterPlatformComponents();
    RegisterGameComponents();
    // A path on the command line is the caller's, relative to where the game was started.
    std::string packsCa = _o.packsCa.empty() ? std::string() : std::filesystem::absolute(_o.packsCa).string();
    RegisterGameScenes(world, GameLaunchOptions{_o.packsServer, packsCa});
    Mixer::SetMain(&mixer);
    if (!_o.warpNode.empty()) {
        Object* warp = Object::Create("WarpDriver");
        Object::DontDestroyOnLoad(warp);
        auto* w = warp->AddComponent<WarpDriver>();
        w->node = _o.warpNode;
        w->character = _o.warpCharacter;
        w->difficulty = _o.warpDifficulty;
        w->explorer = _o.warpExplorer;
    }
    world.LoadSceneAsync(0);

    auto step = [&](double _dt) {
        followAudio();
        world.Tick(_dt);
        mixer.Update();
        if (offlineAudio)
            offline.Advance(_dt);
        DrawWorld(*renderer, world);
    };

    int status = 0;
    if (_o.headless) {
        // The fixed clock outruns any decoder: movies wait for theirs, so a script sees the same frames.
        VideoPlayer::SetWaitForDecoder(world, true);
        if (_o.script.empty()) {
            // Without a script a headless run plays ten seconds, as a smoke test.
            for (int i = 0; i < 600; ++i) step(kHeadlessStep);
        } else {
            ScriptRunner runner;
            AddGameCommands(runner);
            runner.runFrames = [&](int _n) {
                for (int i = 0; i < _n; ++i) step(kHeadlessStep);
            };
            runner.screenshot = [&](const std::string& _png) {
                renderer->Invalidate();
                DrawWorld(*renderer, world);
                return renderer->SaveScreenshot(_png);
            };
            std::string error;
            if (!runner.Load(_o.script, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 2;
            }
            status = runner.Run();
        }
    } else {
        RealClock clock;
        FramePacer pacer(60);
        // The two frames the start-up is judged by (bench/startup reads these lines): the first
        // picture on screen, and the first with the main menu under its fade-in.
        bool firstDrawn = false, menuDrawn = false;
        while (true) {
            if (renderer->PollWindowEvents())
                break;  // the window was closed
            step(clock.NextFrameSeconds());
            if (!menuDrawn && renderer->lastFrameRedrawn()) {
                if (!firstDrawn) {
                    firstDrawn = true;
                    Log::Info("App: first frame drawn");
                }
                auto* gc = GameControl::instance;
                if (gc && gc->mainCanvasMgr && gc->mainCanvasMgr->isShowing) {
                    menuDrawn = true;
                    Log::Info("App: first frame of the main menu drawn");
                }
            }
            // A start-up step or a load waits for the next frame: sleeping out the period first
            // would only delay it (the start-up is a chain of such steps). A screen that has not
            // changed for a while, with nothing loading, is ticked at a lower rate and at once on
            // input: polling the window and ticking the world sixty times a second, for frames
            // that draw nothing, is most of what a still screen costs.
            if (world.hasQueuedWork()) {
                pacer.Skip();
            } else if (renderer->framesUnchanged() >= kStillAfterFrames && !renderer->picturesPending()) {
                renderer->WaitForEvents(kStillFrameMs);
                pacer.Skip();
            } else {
                pacer.Wait();
            }
        }
    }
    if (offlineAudio)
        offline.Stop();
    sdlAudio.Stop();
    return status;
}

}  // namespace fb
