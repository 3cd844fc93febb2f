/*
 * Checks that a box gripped in a tracked hand keeps its place there while the player sprints
 * diagonally. The hand is built under the tracking space and the box beside it, then simulated
 * grip and stick input drive the grab and the walk. The box's position in the hand's own space is
 * noted after the grab and compared after every frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/PlayerGravity.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class HeldItemWalkTest : public testing::PlayerWorld {};

TEST_F(HeldItemWalkTest, BoxHeldInTheHandStaysThereWhileThePlayerWalks) {
    engine::testing::XrRig xr(*world);
    xr.ConnectAll();
    MakeFloor(40.0f);
    MakeRig(Vector3(0.0f, 1.001f, 0.0f), 1.526f);
    AddController(rig->gameObject());
    auto* locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
    rig->gameObject()->AddComponent<PlayerGravity>();

    // The right hand rides in the tracking space, as the tracked controller does.
    GameObject* hand = GameObject::Create("RightHand");
    hand->transform()->SetParent(trackingSpace, false);
    hand->transform()->SetLocalPosition(Vector3(0.3f, 1.2f, 0.3f));
    hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* reach = hand->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 0.1f;
    hand->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand->AddComponent<Grabber>();
    grabber->HandSide = ControllerHand::Right;
    StepFrames(2);  // the rig sets the camera rig at the body's floor

    GameObject* boxObject = GameObject::Create("Box");
    // Placed only after the rig has settled, because it is taken from the hand's world position.
    // At 5 cm from the hand's centre it lies within the 10 cm reach.
    boxObject->transform()->SetPosition(hand->transform()->position() + Vector3(0.0f, 0.0f, 0.05f));
    boxObject->AddComponent<engine::BoxCollider>()->size = Vector3(0.1f, 0.1f, 0.1f);
    boxObject->AddComponent<engine::Rigidbody>();
    auto* box = boxObject->AddComponent<Grabbable>();
    // The detector needs steps to notice the box before the grip closes. The box falls freely
    // meanwhile, but only by a couple of centimetres, so it stays in reach.
    StepFrames(3);

    xr.sim.SetFeature(xr.right, CommonUsages::grip, 1.0f);
    StepFrames(2);
    ASSERT_TRUE(box->BeingHeld);
    // Measured in the hand's space, so the player's own travel cancels out and only slipping
    // remains.
    const Vector3 held = hand->transform()->InverseTransformPoint(boxObject->transform()->position());
    RecordMoveEvents();

    // Sprint-strafe diagonally for a second: about 1.25 m forward and 1.25 m to the side.
    locomotion->SprintInput = {ControllerBinding::LeftGrip};
    // Sprint is bound to the left grip, which leaves the right hand's hold alone.
    xr.sim.SetFeature(xr.left, CommonUsages::grip, 1.0f);
    xr.sim.SetFeature(xr.left, CommonUsages::primary2DAxis, Vector2(0.7071f, 0.7071f));
    const Vector3 start = rig->transform()->position();
    float worst = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        StepFrames(1);
        const Vector3 now = hand->transform()->InverseTransformPoint(boxObject->transform()->position());
        // Keeps the largest drift of all 50 frames, so a lag that recovers before the end still
        // fails the 5 mm limit.
        worst = std::max(worst, Vector3::Distance(now, held));
    }
    const Vector3 walked = rig->transform()->position() - start;
    // Without real travel the drift check would pass for a player standing still.
    EXPECT_GT(walked.z, 1.0f);
    EXPECT_GT(walked.x, 0.5f);
    EXPECT_TRUE(box->BeingHeld);
    EXPECT_LT(worst, 0.005f);
    // At least one move per frame, and each "before" event has to be matched by an "after".
    EXPECT_GE(moves.Count("before"), 50);
    EXPECT_EQ(moves.Count("before"), moves.Count("after"));
}

}  // namespace
}  // namespace Tovek
