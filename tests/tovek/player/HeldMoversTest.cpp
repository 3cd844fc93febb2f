#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevice.h"
#include "tests/tovek/player/HandsRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/player/Climbable.h"
#include "tovek/player/GrappleShot.h"
#include "tovek/player/HandJet.h"
#include "tovek/player/Zipline.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class HeldMoversTest : public testing::HandsRig {
protected:
    /// A 10 cm item at the right hand, facing `forward`, held by its grip; by default it does not
    /// follow the hand (the tests place it).
    template <class Mover>
    Mover* MakeHeldItem(const char* name, Vector3 forward = Vector3::forward,
                        GrabPhysics hold = GrabPhysics::None) {
        // Inactive while its components are added, as a scene builds it: each wakes seeing the others.
        GameObject* item = GameObject::Create(name);
        item->SetActive(false);
        item->transform()->SetPosition(right->transform()->position());
        item->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
        item->AddComponent<engine::BoxCollider>()->size = Vector3(0.1f, 0.1f, 0.1f);
        item->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* mover = item->AddComponent<Mover>();
        auto* grabbable = item->AddComponent<Grabbable>();
        grabbable->GrabPhysics = hold;
        item->SetActive(true);
        return mover;
    }

    void GrabWithRight() {
        Grip(ControllerHand::Right, 1.0f);
        StepFrames(2);
        ASSERT_TRUE(right->HoldingItem());
    }

    GameObject* MakeWall(Vector3 position, Vector3 size) {
        GameObject* wall = MakeBox(position, size);
        wall->SetName("Wall");
        return wall;
    }

    /// The gun: a muzzle along its forward axis, a marker in the scene and a hand-hold.
    GrappleShot* MakeGrapple() {
        auto* gun = MakeHeldItem<GrappleShot>("GrappleGun", Vector3::forward, GrabPhysics::Kinematic);
        Transform* muzzle = GameObject::Create("GrappleMuzzle")->transform();
        muzzle->SetParent(gun->transform(), false);
        muzzle->SetLocalPosition(Vector3(0.0f, 0.0f, 0.1f));
        gun->MuzzleTransform = muzzle;
        gun->HitTargetPrefab = GameObject::Create("GrappleMarker")->transform();
        GameObject* helper = GameObject::Create("GrappleClimbHelper");
        helper->transform()->SetParent(gun->transform(), false);
        gun->ClimbHelper = helper->AddComponent<Climbable>();
        gun->GrappleLayers = 1 << 0;
        return gun;
    }

    void ExpectGravityAndMovementAsAtStart() {
        EXPECT_TRUE(gravity->GravityEnabled);
        ExpectNear(gravity->Gravity, Vector3(0.0f, -9.81f, 0.0f), 1e-6f);
        EXPECT_TRUE(locomotion->UpdateMovement);
        EXPECT_FALSE(climbing->GrippingClimbable);
    }
};

TEST_F(HeldMoversTest, GrappleReelsThePlayerToAWallHangsAndReleases) {
    MakeWall(Vector3(0.0f, 2.0f, 4.0f), Vector3(4.0f, 4.0f, 0.2f));
    GrappleShot* gun = MakeGrapple();
    StepFrames(2);
    GrabWithRight();
    StepFrames(1);
    EXPECT_TRUE(gun->HitTargetPrefab->gameObject()->activeSelf());  // aiming at the wall

    // Fire and reel a little, let go of the trigger, fire again: each reel gives gravity back.
    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(20);
    EXPECT_FALSE(gravity->GravityEnabled);
    const float reeled = player->transform()->position().z;
    EXPECT_GT(reeled, 0.2f);
    Trigger(ControllerHand::Right, 0.0f);
    StepFrames(2);
    ExpectGravityAndMovementAsAtStart();

    Trigger(ControllerHand::Right, 1.0f);
    for (int frame = 0; frame < 600 && !climbing->GrippingClimbable; ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(climbing->GrippingClimbable) << "never came within the hanging distance";
    EXPECT_LE(gun->currentGrappleDistance, gun->MinReelDistance);
    EXPECT_FALSE(locomotion->UpdateMovement);
    // Hanging: neither falling nor reeling on.
    const Vector3 hanging = player->transform()->position();
    StepFrames(30);
    ExpectNear(player->transform()->position(), hanging, 0.01f);

    Trigger(ControllerHand::Right, 0.0f);
    StepFrames(2);
    ExpectGravityAndMovementAsAtStart();
    StepFrames(100);
    EXPECT_LT(BodyY(), hanging.y);
}

TEST_F(HeldMoversTest, DroppingTheGunMidReelGivesGravityBack) {
    MakeWall(Vector3(0.0f, 2.0f, 4.0f), Vector3(4.0f, 4.0f, 0.2f));
    MakeGrapple();
    StepFrames(2);
    GrabWithRight();
    StepFrames(1);
    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(10);
    ASSERT_FALSE(gravity->GravityEnabled);
    Grip(ControllerHand::Right, 0.0f);
    StepFrames(2);
    EXPECT_FALSE(right->HoldingItem());
    ExpectGravityAndMovementAsAtStart();
}

TEST_F(HeldMoversTest, GrappleEndsWhenItsTargetColliderIsDisabledMidReel) {
    GameObject* wall = MakeWall(Vector3(0.0f, 2.0f, 4.0f), Vector3(4.0f, 4.0f, 0.2f));
    MakeGrapple();
    StepFrames(2);
    GrabWithRight();
    StepFrames(1);
    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(5);
    ASSERT_FALSE(gravity->GravityEnabled);
    wall->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    StepFrames(2);
    // Still pulling the trigger, yet the player falls again.
    ExpectGravityAndMovementAsAtStart();
}

TEST_F(HeldMoversTest, GrappleLetsGoWhenItsTargetIsDestroyedWithTheMarkerOnIt) {
    // A target of equal x and y scale carries the marker; destroying it takes the marker along.
    GameObject* target = MakeWall(Vector3(0.0f, 2.0f, 4.0f), Vector3(4.0f, 4.0f, 0.2f));
    GrappleShot* gun = MakeGrapple();
    StepFrames(2);
    GrabWithRight();
    StepFrames(1);
    ASSERT_EQ(gun->HitTargetPrefab->parent(), target->transform());
    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(5);
    ASSERT_FALSE(gravity->GravityEnabled);
    engine::Destroy(target);
    StepFrames(2);
    EXPECT_FALSE(gun->HitTargetPrefab);
    ExpectGravityAndMovementAsAtStart();
    EXPECT_EQ(gun->currentGrappleDistance, 0.0f);
}

TEST_F(HeldMoversTest, GrapplePullsALooseBodyToTheGunAndDropsItOnRelease) {
    const float x = right->transform()->position().x;
    GameObject* crate = MakeBox(Vector3(x, 1.3f, 3.0f), Vector3(0.3f, 0.3f, 0.3f));
    crate->SetName("Crate");
    auto* body = crate->AddComponent<engine::Rigidbody>();
    MakeBox(Vector3(x, 0.575f, 3.0f), Vector3(0.6f, 1.15f, 0.6f))->SetName("Table");
    GrappleShot* gun = MakeGrapple();
    StepFrames(30);  // the crate settles on the table
    GrabWithRight();
    StepFrames(1);
    Trigger(ControllerHand::Right, 1.0f);
    for (int frame = 0; frame < 300 && crate->transform()->parent() != gun->transform(); ++frame) {
        StepFrames(1);
    }
    ASSERT_EQ(crate->transform()->parent(), gun->transform());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    // The player was not reeled.
    EXPECT_NEAR(player->transform()->position().z, 0.0f, 0.01f);

    Trigger(ControllerHand::Right, 0.0f);
    StepFrames(1);
    EXPECT_EQ(crate->transform()->parent(), nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
}

TEST_F(HeldMoversTest, HandJetLiftsAgainstGravityAndStopsOnRelease) {
    StepFrames(30);
    const float rest = BodyY();
    auto* jet = MakeHeldItem<HandJet>("Jet", Vector3::up);
    jet->JetForce = 2.0f;
    StepFrames(2);
    GrabWithRight();
    EXPECT_FALSE(gravity->GravityEnabled);  // suspended for the whole hold
    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(50);
    // 2 m/s for a second, straight up.
    EXPECT_NEAR(BodyY() - rest, 2.0f, 0.05f);

    Trigger(ControllerHand::Right, 0.0f);
    StepFrames(1);
    const float released = BodyY();
    StepFrames(20);
    EXPECT_NEAR(BodyY(), released, 1e-4f);  // no jet, no gravity while held
    Grip(ControllerHand::Right, 0.0f);
    StepFrames(2);
    EXPECT_TRUE(gravity->GravityEnabled);
    StepFrames(100);
    EXPECT_NEAR(BodyY(), rest, 0.005f);
}

TEST_F(HeldMoversTest, ZiplineRunsToItsEndAndBackWithItsSound) {
    auto* zipline = MakeHeldItem<Zipline>("Trolley");
    const Vector3 start = zipline->transform()->position();
    zipline->ZiplineStart = GameObject::Create("Start")->transform();
    zipline->ZiplineStart->SetPosition(start);
    zipline->ZiplineEnd = GameObject::Create("End")->transform();
    zipline->ZiplineEnd->SetPosition(start + Vector3(3.0f, -1.0f, 0.0f));
    auto* source = zipline->gameObject()->AddComponent<engine::AudioSource>();
    auto clip = engine::AudioClip::Create("Slide", 10.0f);
    source->clip = clip.get();
    StepFrames(2);
    // Held in place by the hand that does not move; the trolley slides on its own.
    zipline->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    GrabWithRight();

    Trigger(ControllerHand::Right, 0.5f);  // exactly 0.5 does not move it
    StepFrames(5);
    ExpectNear(zipline->transform()->position(), start, 1e-6f);

    Trigger(ControllerHand::Right, 1.0f);
    StepFrames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    // sqrt(10) m at 1 m/s: about 158 frames of 0.02 s.
    StepFrames(160);
    ExpectNear(zipline->transform()->position(), zipline->ZiplineEnd->position(), 1e-4f);
    Trigger(ControllerHand::Right, 0.0f);
    StepFrames(10);
    EXPECT_FALSE(source->isPlaying());

    SetFeature(ControllerHand::Right, engine::CommonUsages::primaryButton, true);
    StepFrames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch(), 0.95f);
    // Sliding back, it still faces the end.
    EXPECT_GT(Vector3::Dot(zipline->transform()->forward(), Vector3(3.0f, -1.0f, 0.0f).normalized()), 0.999f);
    StepFrames(170);
    ExpectNear(zipline->transform()->position(), start, 1e-4f);
}

}  // namespace
}  // namespace Tovek
