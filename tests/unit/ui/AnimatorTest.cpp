/*
 * Plays the clips of an Animator built from a JSON template and checks the values they set on the
 * icon and its child. AnimScene creates the object and records the name of each clip that ends;
 * the tests then set a trigger, tick the world at 60 frames a second and read the result. A
 * trigger is taken in the next update, so the tests allow one extra frame before counting clip
 * time.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/device/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Templates.h"

namespace fb::test {
namespace {

// Each key is a time followed by its values. Anim2 returns to Idle through "next", while Pulse has
// neither "next" nor "loop" and stops at its last key. Start reaches Pulse through the trigger
// map; Anim2 needs no mapping, as the trigger has the clip's name.
const char* kIcon = R"({
  "name": "Icon",
  "components": [
    {"type": "Image"},
    {"type": "Animator", "defaultClip": "Idle", "triggers": {"Start": "Pulse"},
     "clips": [
       {"name": "Idle", "loop": true, "duration": 1, "tracks": [{"property": "scale", "keys": [[0, 1], [1, 1]]}]},
       {"name": "Anim2", "duration": 0.6, "next": "Idle", "tracks": [
         {"property": "scale", "keys": [[0, 1], [0.3, 1.2], [0.6, 1]]},
         {"target": "Glow", "property": "alpha", "keys": [[0, 0], [0.3, 1], [0.6, 0]]}]},
       {"name": "Pulse", "duration": 1, "tracks": [{"property": "position", "keys": [[0, 0, 0], [1, 0, 30]]}]}
     ]}
  ],
  "children": [{"name": "Glow", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]
})";

struct AnimScene : UiScene {
    Object* icon;
    Animator* anim;
    Image* glow;
    std::vector<std::string> ended;
    AnimScene() {
        icon = Templates::InstantiateFromText(kIcon, canvasObj, "icon");
        anim = icon->GetComponent<Animator>();
        glow = icon->Find("Glow")->GetComponent<Image>();
        // The handler keeps a pointer to this scene, so the scene must not be copied or moved.
        anim->clipEnded.Subscribe([this](const std::string& _c) { ended.push_back(_c); });
    }
    void Run(double _seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.3 seconds gives 18 ticks even if the
        // product falls just below 18.
        int frames = int(_seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) world.Tick(1 / 60.);
    }
};

TEST(Animator, TriggerPlaysItsClipThenTheNextOne) {
    AnimScene s;
    EXPECT_TRUE(s.anim->IsPlaying("Idle"));
    s.anim->SetTrigger("Anim2");
    s.Run(1 / 60.);  // the trigger is taken in the next update
    EXPECT_TRUE(s.anim->IsPlaying("Anim2"));
    s.Run(0.3);
    EXPECT_NEAR(s.icon->rect.localScale().x, 1.2, 1e-3);
    EXPECT_NEAR(s.icon->rect.localScale().y, 1.2, 1e-3);
    EXPECT_NEAR(s.glow->color().a, 1, 1e-3);
    // 0.3 + 0.35 = 0.65 seconds, just past the clip's 0.6.
    s.Run(0.35);
    EXPECT_EQ(s.ended, (std::vector<std::string>{"Anim2"}));
    EXPECT_FLOAT_EQ(s.icon->rect.localScale().x, 1);
    EXPECT_FLOAT_EQ(s.glow->color().a, 0);
    EXPECT_TRUE(s.anim->IsPlaying("Idle"));
}

TEST(Animator, SpeedZeroFreezesAndPositionsAreOffsets) {
    AnimScene s;
    s.icon->rect.SetAnchoredPosition({0, 166});  // placed by code after the template
    s.anim->SetTrigger("Start");                 // mapped to "Pulse"
    // One frame takes the trigger, then half of the one-second clip gives half of its 30 units: 15
    // on top of 166.
    s.Run(0.5 + 1 / 60.);
    EXPECT_NEAR(s.icon->rect.anchoredPosition().y, 166 + 15, 0.01);
    s.anim->speed = 0;
    // Longer than the whole clip, so any progress at speed 0 would show.
    s.Run(2);
    EXPECT_NEAR(s.icon->rect.anchoredPosition().y, 166 + 15, 0.01);
    s.anim->speed = 1;
    s.Run(1);
    EXPECT_NEAR(s.icon->rect.anchoredPosition().y, 166 + 30, 0.01);  // held at its end
    EXPECT_FALSE(s.anim->IsPlaying());
    EXPECT_EQ(s.ended, (std::vector<std::string>{"Pulse"}));
}

TEST(Animator, TriggersWaitForADisabledAnimatorAndUnknownOnesAreLogged) {
    AnimScene s;
    s.anim->SetEnabled(false);
    // Set while disabled, the trigger stays pending instead of being dropped.
    s.anim->SetTrigger("Anim2");
    s.Run(0.5);
    EXPECT_FALSE(s.anim->IsPlaying("Anim2"));
    s.anim->SetEnabled(true);  // plays its default clip, then takes the trigger
    s.Run(1 / 60.);
    EXPECT_TRUE(s.anim->IsPlaying("Anim2"));
    Log::ClearHistory();
    // Neither a mapped trigger nor the name of a clip.
    s.anim->SetTrigger("Nope");
    s.Run(1 / 60.);
    EXPECT_TRUE(Log::HistoryContains("trigger \"Nope\" plays no clip"));
}

}  // namespace
}  // namespace fb::test
