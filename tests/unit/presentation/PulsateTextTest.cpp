#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "platform/ui/Text.h"
#include "presentation/PulsateTextScript.h"

namespace fb {
namespace {

TEST(PulsateText, FadesInAndOutEvery4Point2SecondsRestingAtEachEndAndHidesWhileDisabled) {
    test::UiScene s;
    Object* o = s.Place("More", s.canvasObj, {0, 0, 100, 40});
    auto* text = o->AddComponent<Text>();
    text->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    o->AddComponent<PulsateTextScript>();
    s.world.Tick(0.0);  // the first frame takes the text, hidden
    EXPECT_EQ(text->color().a, 0.0f);
    EXPECT_EQ(text->color().r, 0.5f);

    // 0.1 s steps: count the time spent fully shown and fully hidden over two cycles.
    int shown = 0, hidden = 0;
    float minA = 1, maxA = 0;
    for (int i = 0; i < 84; ++i) {
        s.world.Tick(0.1);
        minA = std::min(minA, text->color().a);
        maxA = std::max(maxA, text->color().a);
        if (text->color().a >= 1.0f)
            ++shown;
        if (text->color().a <= 0.0f)
            ++hidden;
    }
    EXPECT_EQ(minA, 0.0f);
    EXPECT_EQ(maxA, 1.0f);
    // Per cycle: 0.6 s above 1 (0.3 up, 0.3 back) and 0.6 s below 0, give or take a step.
    EXPECT_NEAR(shown, 12, 2);
    EXPECT_NEAR(hidden, 12, 3);
    EXPECT_EQ(text->color().b, 1.0f);

    text->SetEnabled(false);
    s.world.Tick(0.1);
    text->SetEnabled(true);
    EXPECT_EQ(text->color().a, 0.0f);
}

}  // namespace
}  // namespace fb
