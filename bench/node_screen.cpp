// The book and the node controls. "JustifyStory": a 5,000-word story (the demo's own texts in a row,
// a paragraph each) justified in the book's 1,080-unit column at each of the four text sizes, from
// the stored text to the padded copy; fonts warm, as after the first node. "StillNodeScreen": a node
// screen (background, open book with a long text, the controls) after its fades have ended, ticked
// through the offscreen renderer: the counter "redrawsWhileStill" must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/NodeReaderXml.h"
#include "platform/PlatformComponents.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/object/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Templates.h"
#include "presentation/BookManager.h"
#include "presentation/NodeControlsManager.h"
#include "presentation/PresentationComponents.h"
#include "presentation/TextJustified.h"

namespace {

using namespace fb;

std::string Story(int _words) {
    std::vector<std::string> stories;
    for (auto& e : std::filesystem::directory_iterator(FATEBOOK_SOURCE_DIR "/resources/Nodes")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        NodeReadResult r = NodeReaderXml::ReadNodeData(ss.str(), "eng");
        if (r.ok() && !r.node->nodeStory.storyText.empty())
            stories.push_back(r.node->nodeStory.storyText);
    }
    std::string text;
    int count = 0;
    for (size_t i = 0; count < _words && !stories.empty(); ++i) {
        std::istringstream words(stories[i % stories.size()]);
        std::string w;
        while (count < _words && words >> w) {
            text += w + " ";
            ++count;
        }
        text += "\n";
    }
    return text;
}

struct Canvas1080 {
    World world;
    Object* canvas = nullptr;
    Canvas1080() {
        Log::SetPrintLevel(LogLevel::Error);
        RegisterPlatformComponents();
        RegisterPresentationComponents();
        Device::SetScreenSize(1920, 1080);
        canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Object::Create("EventSystem", canvas)->AddComponent<EventSystem>();
    }
};

void BM_JustifyStory(benchmark::State& _state) {
    Canvas1080 c;
    Object* o = Object::Create("BookText", c.canvas);
    o->rect.SetSizeDelta({1080, 908});
    auto* t = o->AddComponent<TextJustified>();
    t->SetFont("fonts/Book");
    t->SetFontSize(BookManager::SizeFor(int32_t(_state.range(0)), 36).fontSize);
    const std::string story = Story(5000);
    t->SetText(story);
    t->DrawnText();  // fonts and word widths warm
    bool flip = false;
    for (auto _ : _state) {
        flip = !flip;
        t->SetText(flip ? story + "." : story);
        benchmark::DoNotOptimize(t->DrawnText().size());
    }
    _state.counters["lines"] = double(t->currentLine);
    _state.counters["fontSize"] = double(t->fontSize());
}
BENCHMARK(BM_JustifyStory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_StillNodeScreen(benchmark::State& _state) {
    Canvas1080 c;
    auto renderer = SdlRenderer::CreateOffscreen(1920, 1080);
    c.world.drawPhase.Subscribe([&] { DrawWorld(*renderer, c.world); });
    Object* back = Object::Create("NodeBackground", c.canvas);
    back->rect.Stretch();
    back->AddComponent<Image>()->SetSpritePath("Sprites/013");
    Object* book = Templates::Instantiate("Book", c.canvas);
    auto* bookMgr = book->GetComponent<BookManager>();
    bookMgr->InitBook(Story(1500));
    Object* ctrls = Templates::Instantiate("NodeControlsPanel", c.canvas);
    auto* ctrlsMgr = ctrls->GetComponent<NodeControlsManager>();
    ctrlsMgr->InitNodeCtrlsMgr(true);
    ctrlsMgr->SetBookChoicesRefsAndStart(nullptr, bookMgr);
    for (int i = 0; i < 60 && !bookMgr->bookDone; ++i) c.world.Tick(1 / 60.);
    ctrlsMgr->OnBookBtn();
    for (int i = 0; i < 600; ++i) c.world.Tick(1 / 60.);  // the blinks and the book's opening are over
    const unsigned long before = renderer->redrawCount();
    for (auto _ : _state) c.world.Tick(1 / 60.);
    _state.counters["redrawsWhileStill"] = double(renderer->redrawCount() - before);
    _state.counters["redrawsWhileBuilding"] = double(before);
}
BENCHMARK(BM_StillNodeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
