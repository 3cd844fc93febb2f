/*
 * Checks that Ref handles turn null once their target has been removed, and that they stay that
 * way. Targets are destroyed directly, through a parent, after a delay or together with the world,
 * and the handles are read before and after. StaticEvent is covered here as well, because it drops
 * a subscriber whose owner is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

class Marker : public Behaviour {};

using RefTest = testing::WorldFixture;

TEST_F(RefTest, DestroyedObjectReadsNullOnlyAfterRemoval) {
    GameObject* object = GameObject::Create("target");
    Ref<GameObject> objectRef = object;
    Ref<Marker> componentRef = object->AddComponent<Marker>();

    Destroy(object);
    // Until the end of the frame the target still answers.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(componentRef);
    world->Step(0.02f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(objectRef == nullptr);
}

// A handle has to identify more than its slot: if the slot alone decided, the first handle would
// come back to life pointing at the second object.
TEST_F(RefTest, SlotReuseDoesNotRevivePreviousHandles) {
    Ref<GameObject> first = GameObject::Create("first");
    DestroyImmediate(first.Get());
    // A new object may take the freed slot; the old handle must still read null.
    Ref<GameObject> second = GameObject::Create("second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first == second);
}

TEST_F(RefTest, DestroyingAParentKillsHandlesIntoItsSubtree) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Ref<Marker> childComponent = child->AddComponent<Marker>();
    Destroy(parent);
    world->Step(0.02f);
    EXPECT_FALSE(childComponent);
}

TEST_F(RefTest, DelayedDestroyWaitsItsGameSeconds) {
    Ref<GameObject> object = GameObject::Create("timed");
    // Four frames of 0.02 s make 0.08 s, so the object is still there; the fifth reaches 0.1 s and
    // removes it.
    Destroy(object.Get(), 0.1f);
    StepFrames(4);
    EXPECT_TRUE(object);
    StepFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(RefTest, StaticEventNeverCallsADestroyedSubscriber) {
    StaticEvent event;
    int calls = 0;
    GameObject* owner = GameObject::Create("subscriber");
    // The owner is the component, not its object; destroying the object takes the component along
    // and so ends the subscription.
    event.Subscribe(owner->AddComponent<Marker>(), [&calls] { ++calls; });
    event.Raise();
    Destroy(owner);
    world->Step(0.02f);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0);
}

// Reading a handle must work without a world, as the handle here is still in scope after its world
// has been deleted.
TEST_F(RefTest, HandlesOutliveTheirWorld) {
    Ref<GameObject> object = GameObject::Create("temporary");
    world.reset();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace engine
