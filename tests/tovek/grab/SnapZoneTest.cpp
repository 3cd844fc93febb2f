/*
 * Exercises the snap zone, a holder that takes items which are let go inside it, keeps them still
 * and hands them back, along with its offset, scale, preview and return-flight helpers. An item
 * enters either through the zone's trigger after a release or by a direct GrabGrabbable call, and
 * leaves through GrabEquipped, which the holder's own grab event calls, or through ReleaseAll.
 * Most of the care goes into state that must survive the stay: physics settings, colliders, scale
 * and parent. Many checks depend on time, counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabbableEvents.h"
#include "tovek/grab/GrabbableZelvanEvents.h"
#include "tovek/grab/ReturnToSnapZone.h"
#include "tovek/grab/SnapZone.h"
#include "tovek/grab/SnapZoneOffset.h"
#include "tovek/grab/SnapZonePreview.h"
#include "tovek/grab/SnapZoneScale.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using testing::ExpectNear;

// Counts the snap hooks an item's listener receives.
class SnapCounter : public GrabbableEvents {
public:
    void OnSnapZoneEnter() override { ++enters; }
    void OnSnapZoneExit() override { ++exits; }
    int enters = 0;
    int exits = 0;
};

// Gives the tests a right hand at the origin's column and a zone 0.5 m beside it, beyond its 0.1 m
// trigger radius. Items at z 0.05 start next to the hand, while items at (5, 5, 5) are far from
// everything and are handed to the zone by a direct call.
class SnapZoneTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        right = MakeHand(ControllerHand::Right, {0, 1, 0});
        zone = MakeZone("Holster", {0.5f, 1, 0});
        // Past the first half second: before it, items never dropped count as just released and
        // auto-snap waits as if the zone had just let an item go.
        Frames(30);
    }

    // A holder as scenes build it: a static 10 cm trigger with the zone's detector, and its own
    // Grabbable whose grab hands the held item to the grabbing hand.
    SnapZone* MakeZone(const char* name, const Vector3& position) {
        GameObject* object = GameObject::Create(name);
        // Kept inactive until all components and the grab listener are in place, so they start
        // together on a complete holder.
        object->SetActive(false);
        object->transform()->SetPosition(position);
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.1f;
        object->AddComponent<GrabbablesInTrigger>();
        auto* made = object->AddComponent<SnapZone>();
        auto* events = object->AddComponent<GrabbableZelvanEvents>();
        object->AddComponent<Grabbable>()->GrabPhysics = GrabPhysics::None;
        // The listener keeps an engine reference instead of the plain pointer, so an event that
        // arrives after the zone was destroyed finds it empty and does nothing.
        const engine::Ref<SnapZone> ref(made);
        events->onGrab.AddListener([ref](Grabber* grabber) {
            if (ref) {
                ref->GrabEquipped(grabber);
            }
        });
        object->SetActive(true);
        return made;
    }

    // Puts the item in the hand, carries it into the zone and lets go.
    void DropIntoZone(Grabbable* item, SnapZone* into) {
        // Hand and item are moved together so that the item need not be pulled across the gap. Two
        // frames let the zone's trigger see it, the release makes it a recently dropped item, and
        // the last frame gives the zone the update in which it snaps. Nothing is asserted here,
        // because some callers expect a refusal.
        right->GrabGrabbable(item);
        Frames(1);
        right->transform()->SetPosition(into->transform()->position());
        item->transform()->SetPosition(into->transform()->position());
        Frames(2);
        right->TryRelease();
        Frames(1);
    }

    // A grip squeeze at the zone: the hand takes what it holds.
    void SqueezeAt(SnapZone* at) {
        // The grip is opened for two frames first, since a squeeze that has gone on too long grabs
        // nothing. It stays closed on return, so the item remains in the hand until LetGoAt opens
        // it.
        right->transform()->SetPosition(at->transform()->position());
        SetGrip(ControllerHand::Right, 0);
        Frames(2);
        SetGrip(ControllerHand::Right, 1);
        Frames(1);
    }

    // Follows SqueezeAt, which leaves the grip closed. The two frames let the held item follow the
    // hand before the grip opens, so callers pass a point well outside the zone to keep the item
    // from snapping straight back in.
    void LetGoAt(const Vector3& position) {
        right->transform()->SetPosition(position);
        Frames(2);
        SetGrip(ControllerHand::Right, 0);
        Frames(1);
    }

    Grabber* right = nullptr;
    SnapZone* zone = nullptr;
};

TEST_F(SnapZoneTest, AReleasedItemIsHeldKinematicParentedOffsetAndScaled) {
    Grabbable* pistol = MakeBox("Pistol", {0, 1, 0.05f});
    auto* offset = pistol->gameObject()->AddComponent<SnapZoneOffset>();
    offset->LocalPositionOffset = {0, 0.02f, 0};
    offset->LocalRotationOffset = {0, 90, 0};
    pistol->gameObject()->AddComponent<SnapZoneScale>()->Scale = 0.5f;
    auto* counter = pistol->gameObject()->AddComponent<SnapCounter>();
    std::vector<Grabbable*> snapped;
    zone->OnSnapEvent.AddListener([&snapped](Grabbable* item) { snapped.push_back(item); });

    DropIntoZone(pistol, zone);
    ASSERT_EQ(zone->HeldItem, pistol);
    EXPECT_EQ(snapped, std::vector<Grabbable*>{pistol});
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(pistol->transform()->parent(), zone->transform());
    ExpectNear(pistol->transform()->localPosition(), {0, 0.02f, 0});
    EXPECT_NEAR(pistol->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(pistol->rigid()->isKinematic);
    // With the item's collider and Grabbable off, the hand finds the holder's Grabbable instead,
    // and its grab event takes the item out through the zone.
    EXPECT_FALSE(pistol->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(pistol->enabled());

    // The scale eases toward half: 60% of the way per 0.02 s frame.
    const float first = pistol->transform()->localScale().x;
    // From 1 toward 0.5, one step gives 0.7 and the next 0.58, so right after the snap the value
    // lies strictly between the two. After ten more frames less than 0.0001 of the gap is left.
    EXPECT_LT(first, 1.0f);
    EXPECT_GT(first, 0.5f);
    Frames(10);
    ExpectNear(pistol->transform()->localScale(), {0.5f, 0.5f, 0.5f});
    // It stays in the zone, still.
    EXPECT_EQ(zone->HeldItem, pistol);
    // The zone is neither rotated nor scaled, so the local offset of 0.02 can be added to its
    // world position unchanged.
    ExpectNear(pistol->transform()->position(), zone->transform()->position() + Vector3(0, 0.02f, 0));
}

// The two rows differ in all four settings, so a setting that was forced to a fixed value instead
// of being restored fails in one of them.
struct RestoredPhysicsCase {
    const char* what;
    bool kinematic;
    bool gravity;
    engine::RigidbodyInterpolation interpolation;
    engine::CollisionDetectionMode detection;
};
// clang-format off
const RestoredPhysicsCase cRestoredPhysicsCases[] = {
    {.what = "dynamic, falling, interpolated, continuous", .gravity = true,
     .interpolation = engine::RigidbodyInterpolation::Interpolate,
     .detection = engine::CollisionDetectionMode::Continuous},
    {.what = "kinematic, no gravity, extrapolated, speculative", .kinematic = true,
     .interpolation = engine::RigidbodyInterpolation::Extrapolate,
     .detection = engine::CollisionDetectionMode::ContinuousSpeculative},
};
// clang-format on
using RestoredPhysicsTest = engine::testing::TableTest<SnapZoneTest, RestoredPhysicsCase>;

TEST_P(RestoredPhysicsTest, TakenOutByHandTheItemGetsBackThePhysicsItHadBeforeTheSnap) {
    const RestoredPhysicsCase& c = GetParam();
    GameObject* object = GameObject::Create("Flashlight");
    object->SetActive(false);
    object->transform()->SetPosition({0, 1, 0.05f});
    object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = c.kinematic;
    body->useGravity = c.gravity;
    body->interpolation = c.interpolation;
    body->collisionDetectionMode = c.detection;
    auto* counter = object->AddComponent<SnapCounter>();
    Grabbable* item = object->AddComponent<Grabbable>();
    // The hand's hold is kinematic as well, so the body goes from its own settings to the zone's
    // and then to the hand's. Whatever is saved along the way must be the state from before the
    // snap.
    item->GrabPhysics = GrabPhysics::Kinematic;
    object->SetActive(true);
    Frames(1);

    DropIntoZone(item, zone);
    ASSERT_EQ(zone->HeldItem, item);
    Frames(3);

    SqueezeAt(zone);
    EXPECT_EQ(right->HeldGrabbable, item);
    EXPECT_FALSE(zone->HeldItem);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_TRUE(item->enabled());
    EXPECT_EQ(item->transform()->parent(), nullptr);

    // The body is compared after the hand has let go, since a hold changes it too. The first row,
    // for example, starts with isKinematic false, is true in the zone and must be false again
    // here.
    LetGoAt({0, 1.5f, 0.5f});
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_FALSE(zone->HeldItem);
    EXPECT_EQ(body->isKinematic, c.kinematic);
    EXPECT_EQ(body->useGravity, c.gravity);
    EXPECT_EQ(body->interpolation, c.interpolation);
    EXPECT_EQ(body->collisionDetectionMode, c.detection);
    EXPECT_TRUE(object->GetComponent<engine::BoxCollider>()->enabled());
}
INSTANTIATE_TEST_SUITE_P(SnapZone, RestoredPhysicsTest, ::testing::ValuesIn(cRestoredPhysicsCases),
                         engine::testing::RowName{});

TEST_F(SnapZoneTest, AScaledZoneLeavesNoTraceInTheScaleOfAnItemItLetsGo) {
    zone->transform()->SetLocalScale({2, 2, 2});
    Grabbable* item = MakeBox("Knife", {0, 1, 0.05f});
    item->gameObject()->AddComponent<SnapZoneScale>()->Scale = 0.5f;
    DropIntoZone(item, zone);
    ASSERT_EQ(zone->HeldItem, item);
    Frames(10);
    // Local scale is half the item's own; the zone doubles it back in the world.
    ExpectNear(item->transform()->localScale(), {0.5f, 0.5f, 0.5f});

    zone->ReleaseAll();
    EXPECT_EQ(item->transform()->parent(), nullptr);
    // Without a parent the local and world scales coincide, so both must be back at 1, with
    // neither the zone's 2 nor the snap's 0.5 left in them.
    ExpectNear(item->transform()->localScale(), Vector3::one);
    ExpectNear(item->transform()->lossyScale(), Vector3::one);
}

struct RecentReleaseCase {
    const char* what;
    bool autoSnap;
    bool inHand;
    float releasedAgo;  // seconds before the zone's next update
    bool snaps;
};
const RecentReleaseCase cRecentReleaseCases[] = {
    {.what = "released 0.05 s ago", .releasedAgo = 0.05f, .snaps = true},
    {.what = "released just over 0.1 s ago", .releasedAgo = 0.11f},
    {.what = "released long ago", .releasedAgo = 5.0f},
    // Auto-snap takes items out of hands, not ones lying about.
    {.what = "released long ago, auto-snap", .autoSnap = true, .releasedAgo = 5.0f},
    // Regrabbed within the drop time (a pass between hands): it stays in the hand.
    {.what = "in a hand, released 0.05 s ago", .inHand = true, .releasedAgo = 0.05f},
    {.what = "in a hand, auto-snap", .autoSnap = true, .inHand = true, .releasedAgo = 5.0f, .snaps = true},
};
using RecentReleaseTest = engine::testing::TableTest<SnapZoneTest, RecentReleaseCase>;

TEST_P(RecentReleaseTest, OnlyRecentlyReleasedItemsSnapUnlessTheZoneSnapsOnItsOwn) {
    const RecentReleaseCase& c = GetParam();
    zone->AutoSnapItem = c.autoSnap;
    Grabbable* item = MakeBox("Mug", {3, 1, 0});
    Frames(1);
    if (c.inHand) {
        // The grip is closed before the grab, so that an open hand is not what ends the hold. The
        // hand then waits 0.3 m above the zone, which leaves the item alone inside the trigger.
        SetGrip(ControllerHand::Right, 1);
        right->GrabGrabbable(item);
        right->transform()->SetPosition({0.5f, 1.3f, 0});
    }
    int snaps = 0;
    zone->OnSnapEvent.AddListener([&snaps](Grabbable*) { ++snaps; });
    item->transform()->SetPosition({0.5f, 1, 0});
    // The physics step of the next frame reports the item to the zone before the zone's update.
    item->LastDropTime = engine::Time::time() + testing::cStep - c.releasedAgo;
    Frames(1);
    EXPECT_EQ(zone->HeldItem == item, c.snaps);
    EXPECT_EQ(snaps, c.snaps ? 1 : 0);
    if (c.inHand) {
        // The item has one holder at a time: a snap must take it out of the hand, and a refusal
        // must leave it there.
        EXPECT_EQ(right->HeldGrabbable == item, !c.snaps);
        EXPECT_EQ(item->BeingHeld, !c.snaps);
    }
}
INSTANTIATE_TEST_SUITE_P(SnapZone, RecentReleaseTest, ::testing::ValuesIn(cRecentReleaseCases),
                         engine::testing::RowName{});

// Two different waits matter here. The first snap happens at once, because the fixture's 0.6 s
// have used up the wait that applies at the start; the second must wait for the time since
// ReleaseAll.
TEST_F(SnapZoneTest, AutoSnapWaitsHalfASecondAfterTheZoneLetAnItemGo) {
    zone->AutoSnapItem = true;
    Grabbable* item = MakeBox("Mug", {0, 1, 0.05f});
    Frames(1);
    SetGrip(ControllerHand::Right, 1);
    right->GrabGrabbable(item);
    right->transform()->SetPosition(zone->transform()->position());
    item->transform()->SetPosition(zone->transform()->position());
    Frames(2);
    ASSERT_EQ(zone->HeldItem, item);
    EXPECT_FALSE(right->HoldingItem());

    // Back in the hand at once, still inside the zone: it stays there for half a second.
    zone->ReleaseAll();
    right->GrabGrabbable(item);
    // Twenty frames are 0.4 s, still within the wait. The six that follow bring it to 0.52 s, just
    // past the half second, and the zone takes the item from the closed hand again.
    Frames(20);
    EXPECT_FALSE(zone->HeldItem);
    EXPECT_EQ(right->HeldGrabbable, item);
    Frames(6);
    EXPECT_EQ(zone->HeldItem, item);
    EXPECT_FALSE(item->BeingHeld);
}

struct NameFilterCase {
    const char* name;
    bool snaps;
};
// The filters are "Pistol" to allow and "Broken" to exclude. The first row matches in the middle
// of the name, the second fails on its lower-case p, the third matches neither, and the last
// matches both and is refused.
const NameFilterCase cNameFilterCases[] = {
    {.name = "Old Pistol Mk2", .snaps = true},
    {.name = "pistol"},
    {.name = "Knife"},
    {.name = "Broken Pistol"},
};
using NameFilterTest = engine::testing::TableTest<SnapZoneTest, NameFilterCase>;

TEST_P(NameFilterTest, NameFiltersAreCaseSensitiveSubstringsAndExclusionsWin) {
    const NameFilterCase& c = GetParam();
    zone->OnlyAllowNames = {"Pistol"};
    zone->ExcludeTransformNames = {"Broken"};
    Grabbable* item = MakeBox(c.name, {0, 1, 0.05f});
    Frames(1);
    DropIntoZone(item, zone);
    EXPECT_EQ(zone->HeldItem == item, c.snaps);
}
INSTANTIATE_TEST_SUITE_P(SnapZone, NameFilterTest, ::testing::ValuesIn(cNameFilterCases),
                         engine::testing::RowName{});

TEST_F(SnapZoneTest, ItemsThatOptOutOrAreZonesOrNeedAnotherItemNeverSnap) {
    zone->AutoSnapItem = true;
    // All three centres lie within 2 cm of the zone's centre, well inside its 0.1 m trigger, so
    // distance is not what keeps them out.
    Grabbable* optedOut = MakeBox("Lever", {0.5f, 1, 0});
    optedOut->CanBeSnappedToSnapZone = false;
    Grabbable* dependent = MakeBox("Foregrip", {0.52f, 1, 0});
    // Requires an item that nobody holds, so the condition stays unmet throughout.
    dependent->OtherGrabbableMustBeGrabbed = optedOut;
    GameObject* otherZone = GameObject::Create("Belt");
    otherZone->transform()->SetPosition({0.48f, 1, 0});
    otherZone->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    // The body and the box let the second holder be detected like an ordinary item; what sets it
    // apart is its SnapZone.
    otherZone->AddComponent<Rigidbody>()->useGravity = false;
    otherZone->AddComponent<SnapZone>();
    otherZone->AddComponent<Grabbable>();
    Frames(3);
    EXPECT_FALSE(zone->HeldItem);
    // Says more than an empty HeldItem: none of the three was even chosen as a candidate.
    EXPECT_FALSE(zone->ClosestGrabbable);
}

TEST_F(SnapZoneTest, AnItemInAZoneIsRefusedByEveryZone) {
    SnapZone* other = MakeZone("Belt", {2, 1, 0});
    Grabbable* item = MakeBox("Pistol", {5, 5, 5});
    Frames(1);
    zone->GrabGrabbable(item);
    ASSERT_EQ(zone->HeldItem, item);
    const float snapTime = zone->LastSnapTime;
    // Moves the clock on, so a second snap of the same item would leave a later time stamp and
    // show up in the comparison below.
    Frames(1);
    zone->GrabGrabbable(item);
    other->GrabGrabbable(item);
    EXPECT_EQ(zone->LastSnapTime, snapTime);
    EXPECT_FALSE(other->HeldItem);
    EXPECT_EQ(item->transform()->parent(), zone->transform());
}

TEST_F(SnapZoneTest, AToggleItemStaysInForATenthOfASecondAfterItsSnap) {
    Grabbable* item = MakeBox("Pistol", {5, 5, 5});
    item->Grabtype = HoldType::Toggle;
    Frames(1);
    zone->GrabGrabbable(item);
    zone->GrabEquipped(right);
    EXPECT_EQ(zone->HeldItem, item);
    EXPECT_FALSE(right->HoldingItem());
    // Six frames are 0.12 s, just past the tenth of a second in which a toggle item cannot be
    // taken.
    Frames(6);
    zone->GrabEquipped(right);
    EXPECT_FALSE(zone->HeldItem);
    EXPECT_EQ(right->HeldGrabbable, item);
    // Taken from 0.5 m away, it is brought to the hand.
    ExpectNear(item->transform()->position(), right->transform()->position());

    zone->CanRemoveItem = false;
    // Empties the hand first, so that the refusal below cannot come from a hand that is already
    // full.
    right->TryRelease();
    zone->GrabGrabbable(item);
    // Waits 0.2 s, past the toggle delay, which leaves CanRemoveItem as the reason for the
    // refusal.
    Frames(10);
    zone->GrabEquipped(right);
    EXPECT_EQ(zone->HeldItem, item);
}

TEST_F(SnapZoneTest, AnItemThatMayNotBeDroppedSnapsBackOnceTheHandLetsGo) {
    zone->CanDropItem = false;
    Grabbable* item = MakeBox("Pistol", {0, 1, 0.05f});
    Frames(1);
    DropIntoZone(item, zone);
    ASSERT_EQ(zone->HeldItem, item);
    SqueezeAt(zone);
    ASSERT_EQ(right->HeldGrabbable, item);
    // About 1.6 m from the zone, so the return cannot come from the trigger. The ten frames show
    // that the item is left alone for as long as the hand holds it.
    right->transform()->SetPosition({-1, 1.5f, 0});
    Frames(10);
    EXPECT_FALSE(zone->HeldItem);
    SetGrip(ControllerHand::Right, 0);
    // The first frame lets the hand notice the open grip and release; the zone fetches the item in
    // the one after it.
    Frames(1);
    EXPECT_FALSE(item->BeingHeld);
    Frames(1);
    EXPECT_EQ(zone->HeldItem, item);
    ExpectNear(item->transform()->position(), zone->transform()->position());
}

TEST_F(SnapZoneTest, ADuplicatingZoneHandsOverItsItemAndKeepsACopy) {
    zone->DuplicateItemOnGrab = true;
    Grabbable* magazine = MakeBox("Magazine", {5, 5, 5});
    Frames(1);
    zone->GrabGrabbable(magazine);
    SqueezeAt(zone);
    EXPECT_EQ(right->HeldGrabbable, magazine);
    // Kept as a plain pointer, because the next squeeze replaces HeldItem with a further copy and
    // this one has to be recognised in the hand.
    Grabbable* copy = zone->HeldItem.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, magazine);
    EXPECT_EQ(copy->gameObject()->name(), "Magazine(Clone)");
    EXPECT_EQ(copy->transform()->parent(), zone->transform());
    EXPECT_TRUE(copy->rigid()->isKinematic);

    // The copy is taken out the same way and leaves a copy of its own.
    LetGoAt({-1, 1.5f, 0});
    SqueezeAt(zone);
    EXPECT_EQ(right->HeldGrabbable, copy);
    ASSERT_TRUE(zone->HeldItem);
    EXPECT_NE(zone->HeldItem, copy);
    EXPECT_FALSE(magazine->BeingHeld);
}

TEST_F(SnapZoneTest, AnItemDestroyedInTheZoneEmptiesItAndTheNextOneSnaps) {
    Grabbable* first = MakeBox("Grenade", {5, 5, 5});
    Frames(1);
    zone->GrabGrabbable(first);
    engine::Destroy(first->gameObject());
    // Destroy takes effect later and not at the call, so the zone is given frames to see its item
    // disappear.
    Frames(3);
    EXPECT_FALSE(zone->HeldItem);
    // An empty holder is no candidate for the hand.
    right->transform()->SetPosition(zone->transform()->position());
    Frames(2);
    EXPECT_NE(right->GrabsInTrigger()->ClosestGrabbable, zone->GetComponent<Grabbable>());

    Grabbable* second = MakeBox("Grenade", {0, 1, 0.05f});
    // DropIntoZone starts with a grab, so the hand goes back beside the new item before it is
    // called.
    right->transform()->SetPosition({0, 1, 0});
    Frames(1);
    DropIntoZone(second, zone);
    EXPECT_EQ(zone->HeldItem, second);
    // The zone must switch off the new item's collider and not hold on to what it noted about the
    // destroyed one.
    EXPECT_FALSE(second->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(SnapZoneTest, CollidersThatWereOffBeforeTheSnapStayOff) {
    Grabbable* item = MakeBox("Pistol", {5, 5, 5});
    GameObject* sight = GameObject::Create("Sight");
    sight->transform()->SetParent(item->transform(), false);
    auto* sightCollider = sight->AddComponent<engine::BoxCollider>();
    // Off before the snap, unlike the grip's collider. Switching everything on at release would
    // therefore be wrong; the zone has to remember which colliders it turned off itself.
    sightCollider->SetEnabled(false);
    GameObject* grip = GameObject::Create("Grip");
    grip->transform()->SetParent(item->transform(), false);
    auto* gripCollider = grip->AddComponent<engine::BoxCollider>();
    Frames(1);
    zone->GrabGrabbable(item);
    EXPECT_FALSE(gripCollider->enabled());
    // Something turns the item back on while it is in: the zone switches it off again.
    engine::Collider* own = item->GetComponent<engine::BoxCollider>();
    own->SetEnabled(true);
    gripCollider->SetEnabled(true);
    item->SetEnabled(true);
    // One update is enough for the zone to switch the item off again. Doing so must not disturb
    // what it remembers, as the checks after ReleaseAll show: own and grip come back on and the
    // sight stays off.
    Frames(1);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(gripCollider->enabled());
    EXPECT_FALSE(item->enabled());
    zone->ReleaseAll();
    EXPECT_TRUE(gripCollider->enabled());
    EXPECT_TRUE(item->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(sightCollider->enabled());
}

TEST_F(SnapZoneTest, AnUnparentingZoneKeepsItsItemAtItsPoseAsItMoves) {
    zone->ParentObjectToSnapZone = false;
    Grabbable* item = MakeBox("Pistol", {5, 5, 5});
    item->gameObject()->AddComponent<SnapZoneOffset>()->LocalPositionOffset = {0, 0.1f, 0};
    Frames(1);
    zone->GrabGrabbable(item);
    EXPECT_EQ(item->transform()->parent(), nullptr);
    // With no parent link to carry the item along, the zone has to set its pose again as it moves.
    // The offset still counts: 2 + 0.1 gives the expected height of 2.1.
    zone->transform()->SetPosition({1, 2, 0});
    Frames(3);
    ExpectNear(item->transform()->position(), {1, 2.1f, 0});
    EXPECT_EQ(zone->HeldItem, item);
}

TEST_F(SnapZoneTest, APresetItemWithoutBodyIsReleasedAndSnappedAgainAtStart) {
    auto clip = engine::AudioClip::Create("click", 0.2f);
    // A preset item without a body is first released, with its release events, then snapped.
    GameObject* patch = GameObject::Create("Patch");
    patch->transform()->SetPosition({3, 1, 0});
    auto* counter = patch->AddComponent<SnapCounter>();
    Grabbable* preset = patch->AddComponent<Grabbable>();
    SnapZone* belt = MakeZone("Belt", {2, 1, 0});
    // Set before the first frame, so the zone already finds the item in place when it starts.
    belt->HeldItem = preset;
    belt->SoundOnSnap = clip.get();
    Frames(1);
    EXPECT_EQ(belt->HeldItem, preset);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(patch->transform()->parent(), belt->transform());

    belt->ReleaseAll();
    belt->GrabGrabbable(preset);
    // Looked up directly after the snap, with no frame in between, so the temporary sound object
    // cannot have finished playing its 0.2 s clip.
    EXPECT_NE(GameObject::Find("SpatialAudio - Temp"), nullptr);
}

TEST_F(SnapZoneTest, NonFiniteSnapSettingsFallBackToTheZoneOriginAndTheItemsOwnSize) {
    Grabbable* item = MakeBox("Pistol", {5, 5, 5});
    auto* offset = item->gameObject()->AddComponent<SnapZoneOffset>();
    offset->LocalPositionOffset = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    item->gameObject()->AddComponent<SnapZoneScale>()->Scale = std::numeric_limits<float>::infinity();
    // Without parenting the zone sets the item's pose again on later frames, so a bad offset would
    // be met repeatedly and not just at the snap.
    zone->ParentObjectToSnapZone = false;
    Frames(1);
    // Cleared so that the counts below cover just the snap and the frames after it. Two warnings
    // means one for each bad setting, not one per frame.
    log.Clear();
    zone->GrabGrabbable(item);
    Frames(5);
    ExpectNear(item->transform()->position(), zone->transform()->position());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    zone->ReleaseAll();
    ExpectNear(item->transform()->localScale(), Vector3::one);
}

class ReturnToSnapZoneTest : public SnapZoneTest {
protected:
    // The body keeps its default gravity, so useGravity tells the tests whether a flight is under
    // way: off in flight, on otherwise. The object stays inactive until ReturnTo is set, so the
    // component starts with its target known.
    Grabbable* MakeReturning(const Vector3& position) {
        GameObject* object = GameObject::Create("Pistol");
        object->SetActive(false);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        object->AddComponent<Rigidbody>();
        Grabbable* item = object->AddComponent<Grabbable>();
        object->AddComponent<ReturnToSnapZone>()->ReturnTo = zone;
        object->SetActive(true);
        return item;
    }
};

TEST_F(ReturnToSnapZoneTest, ALetGoItemFliesBackAtItsSpeedAndSnapsOnArrival) {
    // 1 m from the zone along x; it falls a little under gravity before the flight.
    Grabbable* item = MakeReturning({1.5f, 1, 0});
    // After 4 frames, 0.08 s, the item still waits; after 7 frames, 0.14 s, it is flying. The
    // delay before the flight ends between the two.
    Frames(4);
    EXPECT_NEAR(item->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_TRUE(item->rigid()->useGravity);
    Frames(3);
    // Flying at 15 m/s: 0.3 m per 0.02 s frame, gravity off.
    const float x = item->transform()->position().x;
    // The bounds allow one or two steps of 0.3 m, from 1.5 to 1.2 or 0.9, with 1 cm to spare on
    // either side.
    EXPECT_LT(x, 1.5f - 0.29f);
    EXPECT_GT(x, 1.5f - 0.61f);
    EXPECT_FALSE(item->rigid()->useGravity);
    // At most 0.7 m is left, which takes three steps, so four frames cover the arrival and the
    // snap.
    Frames(4);
    ASSERT_EQ(zone->HeldItem, item);
    // The flag is on again although the item hangs still, because a kinematic body ignores
    // gravity.
    EXPECT_TRUE(item->rigid()->useGravity);
    EXPECT_TRUE(item->rigid()->isKinematic);
}

TEST_F(ReturnToSnapZoneTest, AFlightCutShortGivesTheItemItsGravityBack) {
    // 2.5 m from the zone, far enough that the item is still on its way after the few frames run
    // below.
    Grabbable* item = MakeReturning({3, 1, 0});
    Frames(7);
    ASSERT_FALSE(item->rigid()->useGravity);
    // Another item takes the zone while this one is on its way.
    Grabbable* other = MakeBox("Knife", {5, 5, 5});
    Frames(1);
    zone->GrabGrabbable(other);
    const Vector3 stopped = item->transform()->position();
    Frames(1);
    EXPECT_TRUE(item->rigid()->useGravity);
    EXPECT_EQ(zone->HeldItem, other);
    // A lower position shows that the body really falls again and that more than the flag has
    // changed.
    EXPECT_LT(item->transform()->position().y, stopped.y);
}

TEST_F(ReturnToSnapZoneTest, AnItemCaughtInFlightIsHeldAsTheHandHoldsItAndFallsOnceLetGo) {
    Grabbable* item = MakeReturning({3, 1, 0});
    Frames(7);
    ASSERT_FALSE(item->rigid()->useGravity);
    SetGrip(ControllerHand::Right, 1);
    right->GrabGrabbable(item);
    Frames(3);
    // The velocity hold keeps gravity off while in the hand.
    ASSERT_TRUE(item->BeingHeld);
    EXPECT_FALSE(item->rigid()->useGravity);
    right->transform()->SetPosition({0, 3, 3});
    SetGrip(ControllerHand::Right, 0);
    Frames(1);
    EXPECT_FALSE(item->BeingHeld);
    // The flight had already switched gravity off when the hand took over, so a hold that saved
    // the value it found would leave it off here. One frame after the release is also too soon for
    // a new flight to switch it off.
    EXPECT_TRUE(item->rigid()->useGravity);
}

TEST_F(ReturnToSnapZoneTest, NonFiniteFlightSettingsKeepTheItemWhereItIsWithOneWarning) {
    Grabbable* item = MakeReturning({1.5f, 1, 0});
    item->GetComponent<ReturnToSnapZone>()->LerpSpeed = std::numeric_limits<float>::quiet_NaN();
    // Runs 0.4 s, well past the delay, so a flight would have begun. With a single warning
    // expected, the bad value must not be reported again on each frame.
    Frames(20);
    // Checks x alone, since gravity stays on and the item may fall.
    EXPECT_NEAR(item->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_TRUE(item->rigid()->useGravity);
    EXPECT_EQ(log.CountContaining("ReturnToSnapZone settings"), 1);
    EXPECT_TRUE(item->GetComponent<ReturnToSnapZone>()->ReturnTo);
}

TEST_F(ReturnToSnapZoneTest, AnItemInAnotherZoneIsNotPulledOut) {
    SnapZone* belt = MakeZone("Belt", {-2, 1, 0});
    Grabbable* item = MakeReturning({-2, 1, 0});
    Frames(1);
    belt->GrabGrabbable(item);
    // 0.4 s is well beyond the delay after which a free item flies back, so what holds this one is
    // the zone it is in.
    Frames(20);
    EXPECT_EQ(belt->HeldItem, item);
    EXPECT_FALSE(zone->HeldItem);
    ExpectNear(item->transform()->position(), belt->transform()->position());
}

TEST_F(SnapZoneTest, APreviewShowsWhileTheZoneIsEmptyAndAHandHoldsAMatchingItem) {
    GameObject* player = GameObject::Create("Player");
    // The previewer reaches the hands through the object tagged as player, so the hand is parented
    // under it before the previewer starts.
    player->SetTag("Player");
    right->transform()->SetParent(player->transform());
    GameObject* preview = GameObject::Create("Ghost Magazine");
    preview->SetActive(false);
    GameObject* holder = GameObject::Create("Preview");
    holder->transform()->SetParent(zone->transform(), false);
    auto* previewer = holder->AddComponent<SnapZonePreview>();
    previewer->ObjectPrefix = "Magazine";
    previewer->PreviewObject = preview;
    Grabbable* magazine = MakeBox("Magazine 9mm", {-1, 1, 0});
    Grabbable* knife = MakeBox("Knife", {-1, 1.5f, 0});
    Frames(1);

    SetGrip(ControllerHand::Right, 1);
    right->GrabGrabbable(knife);
    Frames(1);
    EXPECT_FALSE(preview->activeSelf());
    right->GrabGrabbable(magazine);
    Frames(1);
    EXPECT_TRUE(preview->activeSelf());
    // The hand still holds a matching magazine here, so the preview goes away purely because the
    // zone is now occupied.
    zone->GrabGrabbable(knife);
    Frames(1);
    EXPECT_FALSE(preview->activeSelf());

    // Without a preview object, or without a player and so without hands, it shows nothing.
    previewer->PreviewObject = nullptr;
    zone->ReleaseAll();
    // The tag is removed before the second previewer is created, so that one starts without a
    // player to find.
    player->SetTag("Untagged");
    GameObject* other = GameObject::Create("Other Preview");
    other->transform()->SetParent(zone->transform(), false);
    other->AddComponent<SnapZonePreview>()->PreviewObject = preview;
    Frames(2);
    EXPECT_FALSE(preview->activeSelf());
}

}  // namespace
}  // namespace Tovek
