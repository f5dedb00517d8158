#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/device/Log.h"
#include "platform/render/FramePlan.h"
#include "platform/ui/FramePlanner.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

// Two canvases: "Canvas" (from UiScene) with a panel of two boxes and a label, and "Front" drawn
// over it with one box. A canvas's list is reused while nothing in its tree is marked changed.
struct Screen : UiScene {
    Object* front = nullptr;
    Canvas* frontCanvas = nullptr;
    Object* panel = nullptr;
    Object* hidden = nullptr;  // under the panel, switched off
    Image* red = nullptr;
    Image* green = nullptr;
    Image* blue = nullptr;
    Text* label = nullptr;
    InputReceiver* group = nullptr;
    FramePlan plan;

    Screen() {
        panel = Place("Panel", canvasObj, {0, 0, 1920, 1080});
        group = panel->AddComponent<InputReceiver>();
        red = AddImage("Red", {0, 0, 100, 100}, panel);
        red->SetColor({1, 0, 0, 1});
        green = AddImage("Green", {50, 0, 100, 100}, panel);
        green->SetColor({0, 1, 0, 1});
        label = Place("Label", panel, {0, 200, 400, 60})->AddComponent<Text>();
        label->SetText("uno");
        hidden = Place("Hidden", panel, {0, 0, 1920, 1080});
        AddImage("Blue", {0, 300, 100, 100}, hidden)->SetColor({0, 0, 1, 1});
        hidden->SetActive(false);
        front = Object::Create("Front");
        frontCanvas = front->AddComponent<Canvas>();
        frontCanvas->sortingOrder = 1;
        blue = AddImage("Blue", {500, 500, 100, 100}, front);
        blue->SetColor({0, 0, 1, 1});
    }
    // One frame; the plan of the frame is kept.
    void Frame() {
        world.Tick(1 / 60.);
        plan.Reset(1920, 1080);
        PlanFrame(world, plan);
    }
    // The canvases' lists in drawing order.
    std::vector<const DrawList*> Lists() const {
        std::vector<const DrawList*> out;
        for (auto& p : plan.passes)
            for (auto& c : p.canvases) out.push_back(&c->list);
        return out;
    }
    // What the drawn lists would be if collected afresh now.
    std::vector<uint64_t> FreshHashes() {
        std::vector<uint64_t> out;
        for (Canvas* c : Canvas::InDrawOrder(world)) {
            DrawList l;
            c->Collect(l);
            out.push_back(l.Hash());
        }
        return out;
    }
    // The colours of the solid quads of the plan, back to front, as letters.
    std::string Solids() const {
        std::string s;
        for (const DrawList* l : Lists())
            for (auto& cmd : l->commands())
                if (cmd.kind == DrawCommand::Kind::Solid)
                    s += cmd.color.r > 0.5f ? 'r' : cmd.color.g > 0.5f ? 'g' : cmd.color.b > 0.5f ? 'b' : '?';
        return s;
    }
};

struct Case {
    const char* what;
    std::function<void(Screen&)> act;  // between two frames, after a still one
    int collected;                     // canvases whose list is made again on the next frame
    std::string solids;                // what is drawn then
};

// Every way of changing what a canvas shows makes its list again, on that canvas only, and the list
// drawn is always the one a fresh walk of the tree would make.
TEST(CanvasCache, ListsAreMadeAgainExactlyWhenTheirTreeChanged) {
    const std::vector<Case> cases = {
        {"nothing", [](Screen&) {}, 0, "rgb"},
        {"a colour",
         [](Screen& _s) {
             _s.green->SetColor({1, 0, 0, 1});
         },
         1, "rrb"},
        {"the same colour again",
         [](Screen& _s) {
             _s.green->SetColor({0, 1, 0, 1});
         },
         0, "rgb"},
        {"a move", [](Screen& _s) { _s.red->object().rect.SetAnchoredX(300); }, 1, "rgb"},
        {"the sibling order", [](Screen& _s) { _s.green->object().SetAsFirstSibling(); }, 1, "grb"},
        {"a subtree off", [](Screen& _s) { _s.panel->SetActive(false); }, 1, "b"},
        {"a subtree on", [](Screen& _s) { _s.hidden->SetActive(true); }, 1, "rgbb"},
        {"the canvas order", [](Screen& _s) { _s.frontCanvas->sortingOrder = -1; }, 0, "brg"},
        {"a destroy in the frame", [](Screen& _s) { Object::Destroy(&_s.red->object()); }, 1, "gb"},
        {"a move to the other canvas", [](Screen& _s) { _s.green->object().SetParent(_s.front); }, 2, "rbg"},
        {"a component added",
         [](Screen& _s) {
             Screen::Place("New", _s.front, {0, 0, 10, 10})->AddComponent<Image>()->SetColor({0, 1, 0, 1});
         },
         1, "rgbg"},
        {"a graphic switched off", [](Screen& _s) { _s.red->SetEnabled(false); }, 1, "gb"},
        {"a group alpha", [](Screen& _s) { _s.group->SetAlpha(0); }, 1, "b"},
        {"a text", [](Screen& _s) { _s.label->SetText("due"); }, 1, "rgb"},
        {"a text setting", [](Screen& _s) { _s.label->SetFontSize(30); }, 1, "rgb"},
        // The scaled canvas keeps its size in canvas units (only its scale changes); the other's
        // root rectangle follows the pixels.
        {"the screen size", [](Screen&) { Device::SetScreenSize(1280, 720); }, 1, "rgb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        s.Frame();
        s.Frame();
        unsigned long collected = Canvas::passesCollected(s.world);
        c.act(s);
        s.Frame();
        EXPECT_EQ(Canvas::passesCollected(s.world) - collected, unsigned(c.collected));
        EXPECT_EQ(s.Solids(), c.solids);
        std::vector<uint64_t> drawn;
        for (const DrawList* l : s.Lists()) drawn.push_back(l->Hash());
        EXPECT_EQ(drawn, s.FreshHashes());
        collected = Canvas::passesCollected(s.world);
        s.Frame();
        EXPECT_EQ(Canvas::passesCollected(s.world), collected) << "then still again";
    }
}

// A moving picture's new frame, and a kind of graphic that does not report its changes, make the
// list again without any mark.
TEST(CanvasCache, MovingPicturesAndUnreportedGraphicsAreCollectedEachFrame) {
    Screen s;
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    auto pic = Picture::FromPixels(4, 4, px, "frame");
    s.AddImage("Movie", {0, 0, 100, 100}, s.front)->SetSprite(Sprite{pic, {}, "frame"});
    s.Frame();
    s.Frame();
    unsigned long collected = Canvas::passesCollected(s.world);
    pic->UpdatePixels(px);
    s.Frame();
    EXPECT_EQ(Canvas::passesCollected(s.world) - collected, 1u);

    struct Ticker : Graphic {
        float x = 0;
        void Populate(DrawList& _l, const GraphicContext&) override { _l.AddSolid({x++, 0, 1, 1}, color()); }
    };
    s.AddImage("Host", {0, 0, 10, 10})->object().AddComponent<Ticker>();
    s.Frame();
    collected = Canvas::passesCollected(s.world);
    s.Frame();
    s.Frame();
    EXPECT_EQ(Canvas::passesCollected(s.world) - collected, 2u) << "the canvas with the ticker only";
}

// The check the flow tests run with: a graphic that claims to report its changes but does not is
// caught, logged, and the new list is drawn.
TEST(CanvasCache, TheReuseCheckCatchesAnUnmarkedChange) {
    struct Liar : Graphic {
        Color shown{1, 0, 0, 1};
        bool ReportsChanges() const override { return true; }
        void Populate(DrawList& _l, const GraphicContext& _ctx) override { _l.AddSolid(_ctx.rect, shown); }
    };
    Screen s;
    auto* liar = UiScene::Place("Liar", s.front, {0, 0, 10, 10})->AddComponent<Liar>();
    Canvas::SetCheckReuse(s.world, true);
    s.Frame();
    s.Frame();
    EXPECT_EQ(Canvas::reuseMismatches(s.world), 0u);
    Log::ClearHistory();
    liar->shown = {0, 1, 0, 1};
    s.Frame();
    EXPECT_EQ(Canvas::reuseMismatches(s.world), 1u);
    EXPECT_TRUE(Log::HistoryContains("without being marked"));
    EXPECT_EQ(s.Solids(), "rgbg");
}

}  // namespace
}  // namespace fb::test
