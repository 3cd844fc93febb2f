/*
 * Checks how a hand picks the item it could grab, both among things inside its trigger and among
 * remote items offered by a probe. Trigger reports and probes fill the detector's NearbyGrabbables
 * and ValidRemoteGrabbables, and a later pass publishes ClosestGrabbable and
 * ClosestRemoteGrabbable from them. A test therefore changes the scene, runs enough Frames for
 * both the report and the pass, and then reads the result. Remote tests either enter candidates by
 * hand or let a RemoteGrabber do it, so the choosing and the offering are covered apart. The last
 * tests look at what follows from being chosen, such as a haptic pulse.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/grab/GrabRig.h"
#include "tovek/grab/GrabbableChild.h"
#include "tovek/grab/GrabbableHaptics.h"
#include "tovek/grab/RemoteGrabber.h"
#include "tovek/grab/SnapZone.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Gives each test one right hand at (0, 1, 0). Item positions can thus be read as offsets from the
// hand: x 0.05 is 5 cm to the side, z 2 is two metres ahead.
class DetectionTest : public testing::GrabRig {
protected:
    void SetUp() override {
        GrabRig::SetUp();
        hand = MakeHand(ControllerHand::Right, {0, 1, 0});
        detector = hand->GetComponent<GrabbablesInTrigger>();
    }

    // Remote candidates are entered by collider, so a test that plays the probe's part needs the
    // item's own one.
    engine::Collider* ColliderOf(Grabbable* item) { return item->GetComponent<engine::Collider>(); }

    Grabber* hand = nullptr;
    GrabbablesInTrigger* detector = nullptr;
};

// Both boxes start 5 cm away on opposite sides, and the tie goes to the first. Moving the second
// to 4 cm must then be enough to replace it.
TEST_F(DetectionTest, TheNearestValidItemIsClosestAndTiesKeepTheFirst) {
    Grabbable* first = MakeBox("First", {0.05f, 1, 0});
    Grabbable* second = MakeBox("Second", {-0.05f, 1, 0});
    Frames(2);
    ASSERT_EQ(detector->NearbyGrabbables.size(), 2u);
    EXPECT_EQ(detector->ClosestGrabbable, first);

    second->transform()->SetPosition({-0.04f, 1, 0});
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, second);

    // Disabled without a trigger exit: gone at the next pass.
    second->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, first);
    // Held by the only hand that may hold it: neither valid nor closest.
    hand->GrabGrabbable(first);
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, nullptr);
}

// Reports and passes run at different rates here: the nearby list changes with the trigger
// reports, while the closest item changes at a pass. Code that reads both between passes can see
// them disagree.
TEST_F(DetectionTest, AThrottledPassSeesTriggerReportsOnlyAtItsTime) {
    Frames(1);
    // From this pass on, passes 0.09 s apart fall on every fifth 0.02 s frame.
    detector->UpdateGrabbableFrequency = 0.09f;
    Frames(1);
    Grabbable* box = MakeBox("Box", {0.05f, 1, 0});
    // Four frames are 0.08 s, less than the 0.09 s between passes. The fifth makes 0.1 s and
    // brings the next pass.
    Frames(4);
    EXPECT_EQ(detector->NearbyGrabbables.size(), 1u);
    EXPECT_EQ(detector->ClosestGrabbable, nullptr);
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, box);

    // The exit report removes the entry at once; the published item waits for the next pass.
    box->transform()->SetPosition({3, 1, 0});
    Frames(1);
    EXPECT_TRUE(detector->NearbyGrabbables.empty());
    EXPECT_EQ(detector->ClosestGrabbable, box);
    // One frame went to the exit report and four more complete the five up to the next pass.
    Frames(4);
    EXPECT_EQ(detector->ClosestGrabbable, nullptr);
}

// The limit is the item's own distance to the hand, apart from the trigger's size: 0.29 is inside
// 0.3, and 0.31 is outside although the trigger reaches 0.5.
TEST_F(DetectionTest, BreakDistanceDropsAnItemStillInsideTheTrigger) {
    Grabbable* box = MakeBox("Box", {0.29f, 1, 0});
    box->BreakDistance = 0.3f;
    // A wide trigger so the box stays inside while it drifts.
    hand->GetComponent<engine::SphereCollider>()->radius = 0.5f;
    Frames(2);
    EXPECT_EQ(detector->ClosestGrabbable, box);
    box->transform()->SetPosition({0.31f, 1, 0});
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, nullptr);
}

// One remote item straight ahead, with the circumstances that may rule it out. Flags left out of a
// row are false, so each row names just what differs.
struct RemoteCandidateCase {
    const char* what;
    float distance;
    bool nearbyItem;
    bool wall;
    bool pulling;
    bool candidate;
};
// clang-format off
const RemoteCandidateCase cRemoteCandidateCases[] = {
    {.what = "at its remote distance", .distance = 2.0f, .candidate = true},
    {.what = "just beyond it", .distance = 2.01f},
    {.what = "with a nearby item", .distance = 1.5f, .nearbyItem = true},
    {.what = "behind a wall", .distance = 1.5f, .wall = true},
    {.what = "behind a wall while already pulled", .distance = 1.5f, .wall = true, .pulling = true,
     .candidate = true},
};
// clang-format on
using RemoteCandidateTest = engine::testing::TableTest<DetectionTest, RemoteCandidateCase>;

// Covers four rules. The distance limit is inclusive, so 2.0 passes and 2.01 fails; an item within
// reach rules remote ones out; a wall blocks the line; and an item already being pulled is exempt
// from the wall.
TEST_P(RemoteCandidateTest, RemoteCandidatesHonourDistanceNearbyItemsAndLineOfSight) {
    const RemoteCandidateCase& c = GetParam();
    Grabbable* remote = MakeBox("Remote", {0, 1, c.distance});
    remote->RemoteGrabbable = true;
    remote->RemoteGrabMechanic = RemoteGrabMovement::Flick;  // stays put while "pulled"
    if (c.nearbyItem) {
        // 5 cm from the hand, so it lands in the trigger while the remote item stays within its
        // own distance.
        MakeBox("Nearby", {0, 1, 0.05f});
    }
    if (c.wall) {
        GameObject* wall = GameObject::Create("Wall");
        // One metre ahead, between the hand and the item at 1.5 m, and wide enough to cover the
        // straight line.
        wall->transform()->SetPosition({0, 1, 1});
        wall->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    }
    // Switches the line-of-sight check on; without it the wall row would offer its item.
    detector->RaycastRemoteGrabbables = true;
    detector->AddValidRemoteGrabbable(ColliderOf(remote), remote);
    if (c.pulling) {
        remote->GrabRemoteItem(hand);
    }
    Frames(2);
    // Compared as a bool, so one line serves the rows that expect the item and those that do not.
    EXPECT_EQ(detector->ClosestRemoteGrabbable == remote, c.candidate);

    remote->ResetGrabbing();
    engine::DestroyImmediate(remote->gameObject());
    Frames(1);
    // Destroyed inside a probe without an exit report: dropped at the next remote pass.
    EXPECT_TRUE(detector->ValidRemoteGrabbables.empty());
}
INSTANTIATE_TEST_SUITE_P(Detection, RemoteCandidateTest, ::testing::ValuesIn(cRemoteCandidateCases),
                         engine::testing::RowName{});

// The stock spans z 1.15 to 1.45, in front of the rifle's centre at 1.5, so the line from the hand
// meets it first. It must count as the item itself because its GrabbableChild names the rifle as
// parent.
TEST_F(DetectionTest, TheItemsOwnChildCollidersAndTheHandsDoNotBlockTheLine) {
    GameObject* object = GameObject::Create("Rifle");
    object->transform()->SetPosition({0, 1, 1.5f});
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* item = object->AddComponent<Grabbable>();
    item->RemoteGrabbable = true;
    GameObject* stock = GameObject::Create("Stock");
    stock->transform()->SetParent(object->transform(), false);
    stock->transform()->SetLocalPosition({0, 0, -0.2f});
    auto* stockCollider = stock->AddComponent<engine::BoxCollider>();
    stockCollider->size = {0.1f, 0.1f, 0.3f};
    stock->AddComponent<GrabbableChild>()->ParentGrabbable = item;
    // A collider hugging the hand, within the 9 cm grace.
    GameObject* knuckle = GameObject::Create("Knuckle");
    // Its near face lies 7 cm from the hand and its far face 9 cm, directly on the line. Without
    // the grace distance it would hide whatever lies beyond.
    knuckle->transform()->SetPosition({0, 1, 0.08f});
    knuckle->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.02f};

    detector->RaycastRemoteGrabbables = true;
    detector->AddValidRemoteGrabbable(stockCollider, item);
    Frames(2);
    EXPECT_EQ(detector->ClosestRemoteGrabbable, item);
}

// The scene is the same in both rows; the camera's enabled state is the one difference, and it
// turns the result round.
struct MainCameraCase {
    const char* what;
    bool cameraEnabled;
    bool candidate;
};
const MainCameraCase cMainCameraCases[] = {
    {.what = "the main camera's view is blocked", .cameraEnabled = true},
    // Tagged, but its camera is off: there is no main camera to look from.
    {.what = "the tagged camera is disabled", .candidate = true},
};
using MainCameraTest = engine::testing::TableTest<DetectionTest, MainCameraCase>;

// Two lines of sight are in play: from the hand to the item, and from the main camera to the item.
// The first is clear in both rows, so the outcome depends on the second.
TEST_P(MainCameraTest, OnlyAnEnabledMainCameraMustSeeARemoteItem) {
    const MainCameraCase& c = GetParam();
    // A detector of its own, 10 m from the rig's hand: the camera is taken at start.
    const float x = 10;
    Grabber* probe = MakeHand(ControllerHand::Right, {x, 1, 0});
    auto* probeDetector = probe->GetComponent<GrabbablesInTrigger>();
    probeDetector->RaycastRemoteGrabbables = true;
    probeDetector->RemoteGrabbablesMustBeVisible = true;
    Grabbable* remote = MakeBox("Remote", {x, 1, 1.5f});
    remote->RemoteGrabbable = true;
    // Above the item, with a slab between them that leaves the hand's own line clear.
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({x, 3, 1.5f});
    eye->AddComponent<engine::Camera>()->SetEnabled(c.cameraEnabled);
    GameObject* slab = GameObject::Create("Slab");
    // The slab spans y 1.95 to 2.05. The camera at 3 looks down through it, while the hand's line
    // runs level at y 1 beneath it.
    slab->transform()->SetPosition({x, 2, 1.5f});
    slab->AddComponent<engine::BoxCollider>()->size = {1, 0.1f, 1};
    probeDetector->AddValidRemoteGrabbable(ColliderOf(remote), remote);
    Frames(2);
    EXPECT_EQ(probeDetector->ClosestRemoteGrabbable == remote, c.candidate);
}
INSTANTIATE_TEST_SUITE_P(Detection, MainCameraTest, ::testing::ValuesIn(cMainCameraCases),
                         engine::testing::RowName{});

// The probe shape to use. Both shapes must give the same answers, so the rows carry no expectation
// of their own.
struct RayProbeCase {
    const char* what;
    PhysicsCheckType type;
};
const RayProbeCase cRayProbeCases[] = {
    {.what = "ray", .type = PhysicsCheckType::Raycast},
    {.what = "sphere", .type = PhysicsCheckType::Spherecast},
};
using RayProbeTest = engine::testing::TableTest<DetectionTest, RayProbeCase>;

// Turning the probe must swap its offer and not add to it, so the candidate list holds one entry
// at most at each step.
TEST_P(RayProbeTest, ARayOrSphereProbeOffersOnlyTheItemItPointsAt) {
    const RayProbeCase& c = GetParam();
    Grabbable* a = MakeBox("A", {0, 1, 2});
    a->RemoteGrabbable = true;
    // B counts through a collider on a child marker, not on its own object.
    Grabbable* b = MakeBox("B", {2, 1, 2});
    b->RemoteGrabbable = true;
    GameObject* handle = GameObject::Create("Handle");
    // The probe at z 0.5 has to turn to (2, 0, 0.5) to point here. That line passes a metre short
    // of B's own box at z 2, so the handle alone can produce the hit.
    handle->transform()->SetPosition({2, 1, 1});
    auto* handleCollider = handle->AddComponent<engine::BoxCollider>();
    handleCollider->size = {0.2f, 0.2f, 0.2f};
    handle->AddComponent<GrabbableChild>()->ParentGrabbable = b;
    GameObject* probeObject = GameObject::Create("Probe");
    probeObject->transform()->SetPosition({0, 1, 0.5f});
    auto* probe = probeObject->AddComponent<RemoteGrabber>();
    probe->PhysicsCheckType = c.type;
    probe->ParentGrabber = detector;

    Frames(1);
    ASSERT_EQ(detector->ValidRemoteGrabbables.size(), 1u);
    EXPECT_EQ(detector->ValidRemoteGrabbables.begin()->second, a);
    // Turned onto B's handle: A is withdrawn before B is offered.
    probeObject->transform()->SetRotation(Quaternion::LookRotation({2, 0, 0.5f}));
    Frames(1);
    ASSERT_EQ(detector->ValidRemoteGrabbables.size(), 1u);
    // The key is the collider that was hit and the value is the item it stands for, here two
    // different objects.
    EXPECT_EQ(detector->ValidRemoteGrabbables.begin()->first, handleCollider);
    EXPECT_EQ(detector->ValidRemoteGrabbables.begin()->second, b);
    // Pointing at nothing withdraws the last one.
    probeObject->transform()->SetRotation(Quaternion::LookRotation({0, 1, 0}));
    Frames(1);
    EXPECT_TRUE(detector->ValidRemoteGrabbables.empty());
}
INSTANTIATE_TEST_SUITE_P(Detection, RayProbeTest, ::testing::ValuesIn(cRayProbeCases),
                         engine::testing::RowName{});

// What enters the trigger, and whether it may be offered. The layer and the static flag are tested
// separately.
struct TriggerProbeCase {
    const char* what;
    int layer;
    bool isStatic;
    bool offered;
};
const TriggerProbeCase cTriggerProbeCases[] = {
    {.what = "an item", .layer = 0, .offered = true},
    {.what = "an item on the ignore-raycast layer", .layer = engine::Physics::IgnoreRaycastLayer},
    {.what = "a static item", .layer = 0, .isStatic = true},
};
using TriggerProbeTest = engine::testing::TableTest<DetectionTest, TriggerProbeCase>;

// The probes keep the default check type, which is the trigger one, as the warning from the bare
// probe confirms.
TEST_P(TriggerProbeTest, ATriggerProbeOffersWhatEntersItsTriggerExceptIgnoredAndStaticObjects) {
    const TriggerProbeCase& c = GetParam();
    // Without a collider it can only say so.
    GameObject* bare = GameObject::Create("BareProbe");
    bare->AddComponent<RemoteGrabber>()->ParentGrabber = detector;
    Frames(1);
    EXPECT_EQ(
        log.Count("Remote Grabber set to 'Trigger', but no Trigger Collider was found. You may need to add "
                  "a collider, or switch to a different physics check type."),
        1);
    EXPECT_TRUE(detector->RaycastRemoteGrabbables);
    engine::DestroyImmediate(bare);
    // The bare probe switched this on. It is cleared so that the last check can show that the
    // cone, with TriggerRequiresRaycast off, leaves it alone.
    detector->RaycastRemoteGrabbables = false;

    GameObject* cone = GameObject::Create("Cone");
    cone->transform()->SetPosition({0, 1, 2});
    cone->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* coneTrigger = cone->AddComponent<engine::BoxCollider>();
    coneTrigger->isTrigger = true;
    coneTrigger->size = {1, 1, 1};
    auto* probe = cone->AddComponent<RemoteGrabber>();
    probe->TriggerRequiresRaycast = false;
    probe->ParentGrabber = detector;

    // Starts five metres to the side and spends a frame there, so that moving it into the cone
    // counts as an entry.
    Grabbable* item = MakeBox("Item", {5, 1, 2});
    item->RemoteGrabbable = true;
    item->gameObject()->SetLayer(c.layer);
    item->gameObject()->isStatic = c.isStatic;
    Frames(1);
    item->transform()->SetPosition({0, 1, 2});
    Frames(2);
    EXPECT_EQ(detector->ValidRemoteGrabbables.size(), c.offered ? 1u : 0u);
    // Leaving withdraws it, whatever its layer.
    item->transform()->SetPosition({5, 1, 2});
    Frames(2);
    EXPECT_TRUE(detector->ValidRemoteGrabbables.empty());
    EXPECT_FALSE(detector->RaycastRemoteGrabbables);
}
INSTANTIATE_TEST_SUITE_P(Detection, TriggerProbeTest, ::testing::ValuesIn(cTriggerProbeCases),
                         engine::testing::RowName{});

// The holder carries both a Grabbable and a SnapZone, and it can be chosen only while the zone has
// something to give. The pistol is far out of reach, so it cannot be the closest item itself.
TEST_F(DetectionTest, AnEmptySnapZoneCannotBeGrabbed) {
    Grabbable* holder = MakeBox("Holster", {0.05f, 1, 0});
    auto* zone = holder->gameObject()->AddComponent<SnapZone>();
    Frames(2);
    EXPECT_EQ(detector->ClosestGrabbable, nullptr);
    zone->HeldItem = MakeBox("Pistol", {5, 5, 5});
    Frames(1);
    EXPECT_EQ(detector->ClosestGrabbable, holder);
}

// The pulse marks the change to being the candidate: three frames pass but one pulse is recorded.
TEST_F(DetectionTest, BecomingTheCandidatePulsesOnlyAnEmptyHand) {
    GameObject* object = GameObject::Create("Mug");
    // Built inactive and switched on at the end, so nothing runs on the object until its
    // components and haptics settings are in place.
    object->SetActive(false);
    object->transform()->SetPosition({0.05f, 1, 0});
    object->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* haptics = object->AddComponent<GrabbableHaptics>();
    haptics->VibrateAmplitude = 0.4f;
    haptics->VibrateDuration = 0.25f;
    Grabbable* mug = object->AddComponent<Grabbable>();
    object->SetActive(true);
    Frames(3);
    auto pulses = xr.sim.HapticImpulsesOf(xr.right);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_FLOAT_EQ(pulses[0].amplitude, 0.4f);
    EXPECT_FLOAT_EQ(pulses[0].duration, 0.25f);
    EXPECT_EQ(mug->GetClosestGrabber(), hand);

    // Grabbed: one more pulse of its own settings.
    hand->GrabGrabbable(mug);
    Frames(1);
    EXPECT_EQ(xr.sim.HapticImpulsesOf(xr.right).size(), 2u);
}

}  // namespace
}  // namespace Tovek
