#include <gtest/gtest.h>

#include <memory>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"

namespace fb {
namespace {

// What a running game registers (cameras, overlays, event systems, pending input, resource roots)
// belongs to its world: a second world (a test's, a reloaded game's) neither sees the first one's
// nor leaves anything behind, and the first is current again once it is gone.
TEST(WorldState, EachWorldKeepsItsOwnRegistriesQueueAndRoots) {
    World outer;
    Object::Create("Cam")->AddComponent<Camera>()->isMain = true;
    Object::Create("Fade")->AddComponent<ScreenOverlay>();
    auto* es = Object::Create("EventSystem")->AddComponent<EventSystem>();
    InputQueue::Push({InputEvent::Kind::PointerDown, {1, 1}, 0, {}});
    ResourceStore::AddRoot("/outer-only");
    const auto outerRoots = ResourceStore::Roots();
    {
        auto inner = std::make_unique<World>();
        EXPECT_EQ(&World::Current(), inner.get());
        EXPECT_TRUE(Camera::AllCameras(*inner).empty());
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_TRUE(ScreenOverlay::AllOverlays(*inner).empty());
        EXPECT_EQ(EventSystem::Current(), nullptr);
        EXPECT_EQ(InputQueue::Size(), 0u);
        EXPECT_EQ(ResourceStore::Roots(), ResourceStore::DefaultRoots());
        Object::Create("InnerCam")->AddComponent<Camera>();
        InputQueue::Push({InputEvent::Kind::Key, {}, 0, "Return"});
        ResourceStore::ClearRoots();
    }
    EXPECT_EQ(&World::Current(), &outer);
    ASSERT_EQ(Camera::AllCameras(outer).size(), 1u);
    EXPECT_EQ(Camera::Main(), Camera::AllCameras(outer)[0]);
    EXPECT_EQ(ScreenOverlay::AllOverlays(outer).size(), 1u);
    EXPECT_EQ(EventSystem::Current(), es);
    auto pending = InputQueue::TakeAll(outer);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(ResourceStore::Roots(), outerRoots);
}

TEST(WorldState, WorldsDestroyedOutOfOrderLeaveTheNewestAliveCurrent) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    b.reset();  // not the current one
    EXPECT_EQ(&World::Current(), c.get());
    c.reset();
    EXPECT_EQ(&World::Current(), a.get());  // b is skipped, not left dangling
    a.reset();
    EXPECT_FALSE(World::HasCurrent());
}

}  // namespace
}  // namespace fb
