/*
 * Drives sliders, input fields, scroll views and buttons the way a user would, through the scene's
 * EventSystem, and checks the values, events, rectangles and tints that follow. The scene structs
 * build one widget each on top of UiScene and record its callbacks in their own members; the
 * button tests build theirs in place. Pointer and key effects are mostly checked right after the
 * call, while whatever moves with time (caret, inertia, spring back, tint) needs World::Tick
 * first. Positions are given in canvas units and turned into screen points before they reach the
 * event system.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputReceiver.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fb::test {
namespace {

// A slider whose track runs from x = 100 to 1100 for values 0 to 100, so 10 canvas units are worth
// 1. The subscription captures this, so a scene must stay where it was built and not be copied.
struct SliderScene : UiScene {
    Slider* slider;
    Object* fill;
    Object* handle;
    std::vector<float> changes;
    SliderScene() {
        Object* o = Place("Slider", canvasObj, {100, 100, 1000, 40});
        o->AddComponent<Image>();
        Object* area = Object::Create("Fill Area", o);
        area->rect.Stretch();
        fill = Object::Create("Fill", area);
        fill->rect.Stretch();
        fill->AddComponent<Image>();
        Object* handleArea = Object::Create("Handle Slide Area", o);
        handleArea->rect.Stretch();
        handle = Object::Create("Handle", handleArea);
        // Both anchors share one x, which leaves the handle 40 wide from its size delta; the
        // slider places it by moving that x along the area.
        handle->rect.SetAnchorMin({0, 0});
        handle->rect.SetAnchorMax({0, 1});
        handle->rect.SetSizeDelta({40, 0});
        handle->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->onValueChanged.Subscribe([this](float _v) { changes.push_back(_v); });
    }
    // 120 is the middle of the track's height, which spans 100 to 140.
    Vec2 At(float _canvasX) { return Screen({_canvasX, 120}); }
};

TEST(Slider, PressAndDragFollowThePointer) {
    SliderScene s;
    s.events->PointerDown(s.At(350));  // a quarter of the track
    EXPECT_FLOAT_EQ(s.slider->value(), 25);
    // (353 - 100) / 1000 * 100 = 25.3.
    s.events->PointerMove(s.At(353));  // drags follow from the first pixel: no threshold
    EXPECT_FLOAT_EQ(s.slider->value(), 25.3f);
    s.events->PointerMove(s.At(2000));  // past the end
    EXPECT_FLOAT_EQ(s.slider->value(), 100);
    s.events->PointerUp(s.At(2000));
    EXPECT_EQ(s.changes.back(), 100);
    // The fill spans to the value, the handle sits on it.
    EXPECT_FLOAT_EQ(s.fill->rect.anchorMax().x, 1);
    EXPECT_FLOAT_EQ(s.handle->rect.anchorMin().x, 1);

    s.slider->wholeNumbers = true;
    // Whole numbers round the value itself, 42.4 to 42, and the fill follows the rounded value:
    // 0.42 and not 0.424.
    s.slider->SetValue(42.4f);
    EXPECT_FLOAT_EQ(s.slider->value(), 42);
    EXPECT_NEAR(s.fill->rect.anchorMax().x, 0.42, 1e-6);
}

TEST(Slider, GrabbingTheHandleDoesNotJump) {
    SliderScene s;
    s.slider->SetValue(50);
    Rect h = s.handle->WorldRect();  // centred on 600
    // The press is 10 units right of the handle's centre. Taken as a position on the track it
    // would give 51; the slider keeps the grab offset instead, so the value stays 50. The move
    // then goes 100 units from the grab point, worth 10, and gives 60.
    s.events->PointerDown(s.Screen({h.center().x + 10, 120}));
    EXPECT_FLOAT_EQ(s.slider->value(), 50);
    s.events->PointerMove(s.Screen({h.center().x + 110, 120}));
    EXPECT_FLOAT_EQ(s.slider->value(), 60);
    size_t changes = s.changes.size();
    s.slider->SetValueWithoutNotify(10);
    EXPECT_EQ(s.changes.size(), changes);
}

TEST(Slider, NotInteractableIgnoresInput) {
    SliderScene s;
    s.slider->interactable = false;
    // On an interactable slider this press would give 25 and the drag 80.
    s.events->PointerDown(s.At(350));
    s.events->PointerMove(s.At(900));
    s.events->PointerUp(s.At(900));
    EXPECT_FLOAT_EQ(s.slider->value(), 0);
    EXPECT_TRUE(s.changes.empty());
}

// An input field with its text and placeholder children. ends and values keep what the two events
// report, in order, so a test can check both the last text and how often an edit ended.
struct FieldScene : UiScene {
    InputField* field;
    Text* text;
    Text* placeholderText;
    std::vector<std::string> ends, values;
    FieldScene() {
        Object* o = Place("InputField", canvasObj, {100, 500, 600, 60});
        o->AddComponent<Image>();
        Object* t = Object::Create("Text", o);
        t->rect.Stretch();
        text = t->AddComponent<Text>();
        text->SetFontSize(30);
        Object* ph = Object::Create("Placeholder", o);
        ph->rect.Stretch();
        placeholderText = ph->AddComponent<Text>();
        placeholderText->SetText("Name...");
        field = o->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholderText;
        field->onEndEdit.Subscribe([this](const std::string& _s) { ends.push_back(_s); });
        field->onValueChanged.Subscribe([this](const std::string& _s) { values.push_back(_s); });
    }
};

TEST(InputField, TypingEditingAndEndingTheEdit) {
    FieldScene s;
    s.events->TypeText("ignored");  // not focused yet
    EXPECT_EQ(s.field->text(), "");
    s.events->Click(s.field->gameObject());
    ASSERT_TRUE(s.field->isFocused());
    EXPECT_EQ(s.events->currentSelectedGameObject(), s.field->gameObject());
    s.events->TypeText("Città");
    // "à" takes two bytes in UTF-8, so removing a single byte would leave a broken character
    // before the "x".
    s.events->Key("Backspace");  // removes the whole "à"
    s.events->TypeText("x");
    EXPECT_EQ(s.field->text(), "Cittx");
    EXPECT_EQ(s.text->text(), "Cittx");
    EXPECT_FALSE(s.placeholderText->enabled());
    // From the end of "Cittx" two steps left put the caret between the two t's and "x" side, at
    // "Cit|tx"; Delete then takes the second t.
    s.events->Key("Left");
    s.events->Key("Left");
    s.events->Key("Delete");
    EXPECT_EQ(s.field->text(), "Citx");
    s.events->Key("Return");
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.ends, (std::vector<std::string>{"Citx"}));
    s.events->TypeText("more");  // editing is over
    EXPECT_EQ(s.field->text(), "Citx");
    EXPECT_EQ(s.values.back(), "Citx");
}

TEST(InputField, LimitContentTypeEscapeAndFocusLoss) {
    FieldScene s;
    s.field->characterLimit = 4;
    s.field->contentType = InputField::ContentType::IntegerNumber;
    s.field->ActivateInputField();
    // The minus is accepted in first place and counts towards the limit. "a" and the second minus
    // are refused, 3 is the fourth character, and 4 and 5 no longer fit.
    s.events->TypeText("-1a2-345");
    EXPECT_EQ(s.field->text(), "-123");
    s.events->Key("Escape");  // back to what it was when focused
    EXPECT_EQ(s.field->text(), "");
    EXPECT_TRUE(s.field->wasCanceled());
    // A cancelled edit still reports its end, with the restored text.
    EXPECT_EQ(s.ends, (std::vector<std::string>{""}));
    EXPECT_TRUE(s.placeholderText->enabled());

    // Letters are accepted again, but the limit of 4 still holds; "ab" fits.
    s.field->contentType = InputField::ContentType::Standard;
    s.events->Click(s.field->gameObject());
    s.events->TypeText("ab");
    // The point is outside the field, which spans 100 to 700 by 500 to 560. Unlike Escape, losing
    // the focus keeps the typed text.
    s.events->Tap(s.Screen({1500, 900}));  // pressing elsewhere takes the focus away
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_EQ(s.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(s.ends.back(), "ab");
}

TEST(InputField, CaretFollowsTheText) {
    FieldScene s;
    s.field->ActivateInputField();
    s.world.Tick(1 / 60.);
    // The scene builds no caret: the field adds it under its text component, and it is there by
    // the first frame of the edit.
    Object* caret = s.text->gameObject()->Find("Caret");
    ASSERT_NE(caret, nullptr);
    float x0 = caret->WorldRect().x;
    s.events->TypeText("Hello");
    s.world.Tick(1 / 60.);
    EXPECT_GT(caret->WorldRect().x, x0 + 40);
    s.field->DeactivateInputField();
    // The caret is switched off, not destroyed, so the pointer found above can still be read.
    EXPECT_FALSE(caret->activeSelf());
}

// A view 400 high over content 1200 high, which leaves 800 units of travel. Clamped movement
// without inertia makes the positions exact; a test that wants motion turns these settings back
// on.
struct ScrollScene : UiScene {
    ScrollRect* scroll;
    Object* content;
    Button* item;
    int itemClicks = 0;
    ScrollScene() {
        Object* view = Place("ScrollView", canvasObj, {100, 100, 400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        content = Object::Create("Content", view);
        // Anchored and pivoted at the view's top edge, the content has y = 0 at the top and a
        // growing y as it scrolls down the list, up to 800.
        content->rect.SetAnchorMin({0, 1});
        content->rect.SetAnchorMax({1, 1});
        content->rect.SetPivot({0.5f, 1});
        content->rect.SetSizeDelta({0, 1200});  // three screens of the view
        // y = 1100 is measured from the content's bottom, so the item fills its top 100 units and
        // is in view at rest.
        Object* itemObj = Place("Item", content, {0, 1100, 400, 100});
        itemObj->AddComponent<Image>();
        item = itemObj->AddComponent<Button>();
        item->onClick.Subscribe([this] { ++itemClicks; });
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->scrollSensitivity = 25;
    }
};

TEST(ScrollRect, DragMovesTheContentWithinItsBoundsAndCancelsTheClick) {
    ScrollScene s;
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-5);  // at the top
    Vec2 p = s.events->ScreenPointOf(s.item->gameObject());
    s.events->PointerDown(p);
    s.events->PointerMove({p.x, p.y - 300});  // up the screen: content moves up by 300
    s.events->PointerUp({p.x, p.y - 300});
    EXPECT_NEAR(s.content->rect.anchoredPosition().y, 300, 1e-3);
    EXPECT_EQ(s.itemClicks, 0);  // the drag took the press
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 300.f / 800, 1e-5);

    // This drag starts from the 300 already scrolled, not from the top.
    s.events->PointerDown(p);
    s.events->PointerMove({p.x, p.y - 5000});
    s.events->PointerUp({p.x, p.y - 5000});
    EXPECT_NEAR(s.content->rect.anchoredPosition().y, 800, 1e-3);  // clamped at the bottom
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-5);

    s.events->Scroll(s.Screen({300, 300}), 1);  // a notch away from the user: back up 25
    EXPECT_NEAR(s.content->rect.anchoredPosition().y, 775, 1e-3);

    // The normalized position is 1 at the top and 0 at the bottom, so half of the 800 units is
    // 400.
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.content->rect.anchoredPosition().y, 400, 1e-3);
}

TEST(ScrollRect, ElasticContentSpringsBackAndInertiaCarriesOn) {
    ScrollScene s;
    s.scroll->movementType = ScrollRect::MovementType::Elastic;
    s.scroll->inertia = true;
    Vec2 p = s.Screen({300, 300});
    s.events->PointerDown(p);
    s.events->PointerMove({p.x, p.y + 200});  // pull the top down past its edge
    float stretched = s.content->rect.anchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);  // rubber band: less than the pull
    s.events->PointerUp({p.x, p.y + 200});
    // Two seconds of frames for the spring to bring the content back to its edge.
    for (int i = 0; i < 120; ++i) s.world.Tick(1 / 60.);
    EXPECT_NEAR(s.content->rect.anchoredPosition().y, 0, 0.5);

    // A fling: moved during frames, then released; it keeps going and slows down.
    s.events->PointerDown(p);
    // A frame passes between moves so that the drag has a speed to carry on with: 20 pixels a
    // frame, 1200 a second.
    for (int i = 1; i <= 5; ++i) {
        s.events->PointerMove({p.x, p.y - 20.f * float(i)});
        s.world.Tick(1 / 60.);
    }
    s.events->PointerUp({p.x, p.y - 100});
    float released = s.content->rect.anchoredPosition().y;
    s.world.Tick(1 / 60.);
    float after = s.content->rect.anchoredPosition().y;
    EXPECT_GT(after, released);
    for (int i = 0; i < 300; ++i) s.world.Tick(1 / 60.);
    // Exactly 0, not just small: the slowing motion must come to a stop within the five seconds.
    EXPECT_EQ(s.scroll->velocity().y, 0);
}

// A button at rest looks at the input receivers above it again whenever the tree changes: a region
// switched off, a move into or out of such a region, the receiver's removal.
TEST(Button, TintFollowsTheRegionsAboveIt) {
    UiScene s;
    Object* region = UiScene::Place("Region", s.canvasObj, {0, 0, 500, 500});
    auto* receiver = region->AddComponent<InputReceiver>();
    Object* open = UiScene::Place("Open", s.canvasObj, {600, 0, 500, 500});
    Image* img = s.AddImage("b", {0, 0, 100, 100}, region);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->colors.fadeDuration = 0.1f;
    auto settle = [&] {
        // 12 frames are 0.2 s, twice the fade, so the tint has reached its final colour when it is
        // compared.
        for (int i = 0; i < 12; ++i) s.world.Tick(1 / 60.);
    };
    settle();
    EXPECT_EQ(img->tint(), b->colors.normalColor);
    receiver->SetInteractable(false);
    settle();
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
    // The receiver is still not interactable; the move alone frees the button, and moving back
    // blocks it again.
    img->gameObject()->SetParent(open);
    settle();
    EXPECT_EQ(img->tint(), b->colors.normalColor);
    img->gameObject()->SetParent(region);
    settle();
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
    // A disabled receiver no longer blocks, although its interactable flag was not set back.
    receiver->SetEnabled(false);
    settle();
    EXPECT_EQ(img->tint(), b->colors.normalColor);
}

TEST(Button, PressTintAndInteractable) {
    UiScene s;
    Image* img = s.AddImage("b", {0, 0, 100, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    // Without a fade, one frame is enough for the tint to change.
    b->colors.fadeDuration = 0;
    Vec2 p = s.events->ScreenPointOf(img->gameObject());
    s.events->PointerDown(p);
    s.world.Tick(1 / 60.);
    EXPECT_EQ(img->tint(), b->colors.pressedColor);
    s.events->PointerUp(p);
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    s.world.Tick(1 / 60.);
    EXPECT_EQ(img->tint(), b->colors.disabledColor);
    s.events->Tap(p);
    // Press() from code is refused like the tap, so the count stays at the first click.
    b->Press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fb::test
