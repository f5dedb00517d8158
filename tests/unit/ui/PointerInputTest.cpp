/*
 * Drives the scene's event system with screen points and checks which object is hit, which
 * handlers run and in what order. Canvas coordinates are turned into screen points first, with
 * Screen or ScreenPointOf, and then go to RaycastAt, Tap or the separate pointer calls. Handlers
 * report through a shared log of "name:event" strings or through a click counter. The pointer's
 * position and hover state carry over from one step to the next within a test, so the expected
 * logs depend on what was done before.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

// Counts clicks of a bound button. The handler captures this, so the counter has to stay at the
// same address for as long as the button can fire.
struct Clicks {
    int count = 0;
    void Bind(Button* _b) {
        _b->onClick.Subscribe([this] { ++count; });
    }
};

TEST(Raycast, LaterSiblingChildAndHigherCanvasAreOnTop) {
    UiScene s;
    Image* back = s.AddImage("back", {100, 100, 400, 400});
    Image* front = s.AddImage("front", {300, 300, 400, 400});
    Image* child = s.AddImage("child", {0, 0, 50, 50}, back->gameObject());  // at 100..150, over its parent
    // Back covers 100..500 and front 300..700 on both axes, so (350, 350) lies in both, and
    // outside the child at 100..150.
    Vec2 overlap = s.Screen({350, 350});
    EXPECT_EQ(s.events->RaycastAt(overlap), front->gameObject());
    EXPECT_EQ(s.events->RaycastAt(s.Screen({120, 120})), child->gameObject());
    EXPECT_EQ(s.events->RaycastAt(s.Screen({200, 200})), back->gameObject());
    EXPECT_EQ(s.events->RaycastAt(s.Screen({50, 50})), nullptr);

    // Sibling order alone decides between the two: as first sibling, front now lies under back.
    front->gameObject()->SetAsFirstSibling();
    EXPECT_EQ(s.events->RaycastAt(overlap), back->gameObject());

    front->SetRaycastTarget(false);  // not a target: the tap finds what is under it
    // Put back on top on purpose. If it stayed first, back would win by order and the check would
    // say nothing about the raycast flag.
    front->gameObject()->SetAsLastSibling();
    EXPECT_EQ(s.events->RaycastAt(overlap), back->gameObject());

    // A canvas with a higher sorting order covers one made earlier, whatever the tree order.
    Object* top = Object::Create("Popup");
    auto* topCanvas = top->AddComponent<Canvas>();
    top->AddComponent<CanvasScaler>();
    Object* cover = UiScene::Place("cover", top, {0, 0, 1920, 1080});
    cover->AddComponent<Image>();
    EXPECT_EQ(s.events->RaycastAt(overlap), cover);
    // The three checks cover an order left alone on both canvases, the older canvas raised to 5,
    // and the newer one raised above it to 6. The order is read at the time of the raycast, with
    // no refresh in between.
    s.canvas->sortingOrder = 5;
    EXPECT_EQ(s.events->RaycastAt(overlap), back->gameObject());
    topCanvas->sortingOrder = 6;
    EXPECT_EQ(s.events->RaycastAt(overlap), cover);
}

TEST(Raycast, MasksAndCameraBandsStopTaps) {
    UiScene s(1024, 768);
    auto* cam = Object::Create("cam")->AddComponent<Camera>();
    // The bands are 0.125 * 768 = 96 pixels high, so y = 20 falls in one and y = 384 in the middle
    // of the picture.
    cam->viewport = {0, 0.125f, 1, 0.75f};
    s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    s.canvas->worldCamera = cam;
    Image* full = s.AddImage("full", {0, 0, 1920, 1080});
    EXPECT_EQ(s.events->RaycastAt({512, 384}), full->gameObject());
    EXPECT_EQ(s.events->RaycastAt({512, 20}), nullptr);  // the band above the picture

    Object* viewport = UiScene::Place("viewport", s.canvasObj, {0, 0, 200, 200});
    viewport->AddComponent<RectMask>();
    Image* inside = s.AddImage("content", {0, 0, 1000, 1000}, viewport);
    // The content is 1000 wide and high, but its mask parent is 200. (100, 100) is inside both;
    // (500, 500) is inside the content alone, so the hit falls through to the image below.
    EXPECT_EQ(s.events->RaycastAt(s.Screen({100, 100})), inside->gameObject());
    EXPECT_EQ(s.events->RaycastAt(s.Screen({500, 500})), full->gameObject());  // clipped away there
}

TEST(PointerEvents, ClickNeedsPressAndReleaseOnTheSameObject) {
    UiScene s;
    std::vector<std::string> log;
    Image* a = s.AddImage("a", {0, 0, 100, 100});
    Image* b = s.AddImage("b", {200, 0, 100, 100});
    a->gameObject()->AddComponent<Recorder>(&log);
    b->gameObject()->AddComponent<Recorder>(&log);
    Vec2 pa = s.events->ScreenPointOf(a->gameObject()), pb = s.events->ScreenPointOf(b->gameObject());

    s.events->Tap(pa);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click"}));

    log.clear();
    // The pointer is still over a from the tap before, hence no second "a:enter". On release the
    // hover moves first (a:exit, b:enter), and then the up event goes to a, which took the press,
    // not to b under the pointer.
    s.events->PointerDown(pa);
    s.events->PointerUp(pb);  // released over b: the press ends, nobody is clicked
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:exit", "b:enter", "a:up"}));

    log.clear();
    s.events->PointerDown(pb);
    // An empty spot: a ends at x = 100 and b at x = 300. Leaving sends an exit but does not cancel
    // the press.
    s.events->PointerMove({1500, 500});
    s.events->PointerMove(pb);  // out and back before the release: still a click
    s.events->PointerUp(pb);
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:exit", "b:enter", "b:up", "b:click"}));
}

TEST(PointerEvents, EventsBubbleToTheNearestHandlerAndEnterExitWalkTheTree) {
    UiScene s;
    std::vector<std::string> log;
    Image* panel = s.AddImage("panel", {0, 0, 500, 500});
    panel->gameObject()->AddComponent<Recorder>(&log);
    Object* label = UiScene::Place("label", panel->gameObject(), {10, 10, 100, 50});
    label->AddComponent<Text>()->SetText("OK");
    Image* other = s.AddImage("other", {600, 0, 100, 100});
    other->gameObject()->AddComponent<Recorder>(&log);

    s.events->Tap(s.events->ScreenPointOf(label));  // the text has no handler: the panel takes it
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click"}));
    log.clear();
    // The pointer goes from the label to its parent's own area. Being over a child counts as being
    // over the panel, so the panel gets neither an exit nor a second enter.
    s.events->PointerMove(s.events->ScreenPointOf(panel->gameObject()));  // still inside the panel
    EXPECT_TRUE(log.empty());
    s.events->PointerMove(s.events->ScreenPointOf(other->gameObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"panel:exit", "other:enter"}));
}

TEST(InputReceiver, ARegionWithInputOffTakesNoTap) {
    UiScene s;
    Image* backdrop = s.AddImage("backdrop", {0, 0, 1920, 1080});
    Clicks behind;
    behind.Bind(backdrop->gameObject()->AddComponent<Button>());
    // Made after the backdrop and just as large, so it lies over the backdrop everywhere. A tap
    // that reaches the backdrop has passed through the region.
    Object* region = UiScene::Place("NodeContainer", s.canvasObj, {0, 0, 1920, 1080});
    auto* receiver = region->AddComponent<InputReceiver>();
    Object* btnObj = UiScene::Place("Choice", region, {800, 400, 200, 100});
    btnObj->AddComponent<Image>();
    Clicks choice;
    choice.Bind(btnObj->AddComponent<Button>());
    Vec2 p = s.events->ScreenPointOf(btnObj);

    s.events->Tap(p);
    EXPECT_EQ(choice.count, 1);

    receiver->SetInputEnabled(false);  // off: the tap reaches nothing in the region, nor behind it
    receiver->SetBlocksRaycasts(true);
    s.events->Tap(p);
    EXPECT_EQ(choice.count, 1);
    // The count runs from the start of the test, so this also shows that the first tap did not
    // reach the backdrop.
    EXPECT_EQ(behind.count, 0);

    receiver->SetBlocksRaycasts(false);  // transparent to taps: the one behind gets it
    s.events->Tap(p);
    EXPECT_EQ(choice.count, 1);
    EXPECT_EQ(behind.count, 1);

    // Blocking was last set to false, yet turning input on is enough for the button to get its
    // taps again.
    receiver->SetInputEnabled(true);
    s.events->Tap(p);
    EXPECT_EQ(choice.count, 2);

    receiver->SetEnabled(false);  // a disabled receiver has no say
    // Would refuse the tap if the receiver were enabled; set after disabling it to show that the
    // value is ignored.
    receiver->SetInteractable(false);
    s.events->Tap(p);
    EXPECT_EQ(choice.count, 3);
}

TEST(InputReceiver, AlphaFadesTheWholeRegion) {
    UiScene s;
    Object* region = UiScene::Place("region", s.canvasObj, {0, 0, 100, 100});
    region->AddComponent<InputReceiver>()->SetAlpha(0.5f);
    Object* inner = UiScene::Place("inner", region, {0, 0, 100, 100});
    inner->AddComponent<InputReceiver>()->SetAlpha(0.5f);
    Image* img = inner->AddComponent<Image>();
    img->SetAlpha(0.8f);
    DrawList list;
    s.canvas->Collect(list);
    ASSERT_EQ(list.size(), 1u);
    // The alphas multiply down the tree: 0.5 * 0.5 * 0.8 = 0.2. The image is the one thing drawn,
    // which is why the list holds a single command.
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.2f);
}

TEST(PointerEvents, QueuedInputIsDeliveredInTheNextFrame) {
    UiScene s;
    Image* img = s.AddImage("target", {0, 0, 100, 100});
    Clicks clicks;
    clicks.Bind(img->gameObject()->AddComponent<Button>());
    Vec2 p = s.events->ScreenPointOf(img->gameObject());
    // The queue is static and outlives a scene, so events left by another test would be delivered
    // here as well.
    InputQueue::Clear();
    InputQueue::Push({InputEvent::Kind::PointerDown, p, 0, {}});
    InputQueue::Push({InputEvent::Kind::PointerUp, p, 0, {}});
    EXPECT_EQ(clicks.count, 0);
    // Press and release arrive in the same frame and must still be handled one after the other, or
    // no click would result.
    s.world.Tick(1 / 60.);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(InputQueue::Size(), 0u);
}

TEST(PointerEvents, ADestroyedPressTargetEndsThePressQuietly) {
    UiScene s;
    std::vector<std::string> log;
    Image* a = s.AddImage("a", {0, 0, 100, 100});
    a->gameObject()->AddComponent<Recorder>(&log);
    Vec2 p = s.events->ScreenPointOf(a->gameObject());
    s.events->PointerDown(p);
    Object::Destroy(a->gameObject());
    s.world.Tick(1 / 60.);  // freed at the end of this frame
    s.world.Tick(1 / 60.);
    // The press still refers to an object that is gone. The release must drop it without calling
    // the recorder, so the log has no "a:up", "a:exit" or "a:click".
    s.events->PointerUp(p);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down"}));
}

}  // namespace
}  // namespace fb::test
