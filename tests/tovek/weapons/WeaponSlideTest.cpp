/*
 * These tests work a gun's slide by hand, by firing and by button, and check when it chambers a
 * round, locks back and returns home. The right hand holds the gun and presses A, while the left
 * hand pulls the slide. The slide's local z tells the outcome: 0 is home and MinLocalZ, 0.03 m
 * behind it, is the back stop. A listener on the charged event counts completed racks. As with the
 * trigger, results appear after simulated frames of 0.02 s, so the frame counts are part of each
 * check.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevice.h"
#include "tests/tovek/weapons/GunRig.h"
#include "tovek/player/PlayerTeleport.h"

namespace Tovek {
namespace {

using engine::Vector3;

class WeaponSlideTest : public testing::GunRig {
protected:
    // Local position is used so that the reading does not depend on where the gun is.
    float SlideZ() const { return slide->transform()->localPosition().z; }

    /// The left hand takes the slide, pulls it `distance` metres back along the gun and lets go.
    void Rack(float distance = 0.05f) {
        // The hand is brought to the slide before it grabs, so the hand's later travel equals the
        // pull. The offset is along world z, which matches the gun's axis while the gun points
        // along +Z. The default 0.05 m overshoots the 0.03 m of travel, and the slide stops at its
        // limit.
        const Vector3 start = slide->transform()->position();
        leftHand->transform()->SetPosition(start);
        leftHand->GrabGrabbable(slideItem);
        leftHand->transform()->SetPosition(start + Vector3{0, 0, -distance});
        Frames(5);
        leftHand->TryRelease();
        Frames(5);
    }

    void PressA(bool down) {
        xr.sim.SetFeature(xr.right, engine::CommonUsages::primaryButton, down);
        // The button state is read during a frame, so a press or a release takes effect only once
        // one has run.
        Frames(1);
    }
};

TEST_F(WeaponSlideTest, RackFireEveryRoundLockBackAndTheDryTriggerDoesNothing) {
    MakeGun(true);
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->InternalAmmo = 3.0f;
    gun->MustChamberRounds = true;
    int charged = 0;
    gun->onWeaponChargedEvent.AddListener([&] { ++charged; });
    Hold();

    // Nothing chambered: a full supply only clicks.
    Pull(1.0f);
    Pull(0.0f, 15);
    EXPECT_EQ(shots, 0);

    Rack();
    EXPECT_EQ(charged, 1);
    EXPECT_TRUE(gun->BulletInChamber);
    // Racking moves one round from the supply to the chamber, 3 to 2.
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 2.0f);
    EXPECT_FLOAT_EQ(SlideZ(), 0.0f);

    for (int i = 0; i < 3; ++i) {
        Pull(1.0f);
        Pull(0.0f, 15);
    }
    // The chambered round and the two in the supply make three shots. After the third nothing is
    // left to chamber, so the slide stays back.
    EXPECT_EQ(shots, 3);
    EXPECT_FALSE(gun->BulletInChamber);
    EXPECT_TRUE(slide->LockedBack);
    EXPECT_FLOAT_EQ(SlideZ(), slide->MinLocalZ);

    const int clicks = Plays("Click");
    Pull(1.0f, 20);
    Pull(0.0f, 15);
    EXPECT_EQ(shots, 3);
    // Twenty frames of holding give one click, and the locked slide does not move.
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_FLOAT_EQ(SlideZ(), slide->MinLocalZ);

    // Refilled and released by A: the slide goes home and chambers without throwing anything out.
    gun->Reload();
    PressA(true);
    PressA(false);
    EXPECT_FALSE(slide->LockedBack);
    EXPECT_TRUE(gun->BulletInChamber);
    // The supply was refilled to 10 and one round went into the chamber.
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 9.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(SlideZ(), 0.0f);
    EXPECT_EQ(charged, 2);
}

TEST_F(WeaponSlideTest, APartialPullDoesNothingAndAFullOneRacksOnceUntilTheSlideReturns) {
    MakeGun(true);
    gun->AutoChamberRounds = true;
    int charged = 0;
    gun->onWeaponChargedEvent.AddListener([&] { ++charged; });
    Hold();

    // A pull of 0.02 m stops short of the back stop at 0.03 m, so it does not count as a rack.
    Rack(0.02f);
    EXPECT_EQ(charged, 0);

    // Held at the back stop for many frames: one rack.
    const Vector3 start = slide->transform()->position();
    leftHand->transform()->SetPosition(start);
    leftHand->GrabGrabbable(slideItem);
    leftHand->transform()->SetPosition(start + Vector3{0, 0, -0.05f});
    Frames(20);
    EXPECT_FLOAT_EQ(SlideZ(), slide->MinLocalZ);
    EXPECT_EQ(charged, 1);
    leftHand->TryRelease();
    Frames(5);
    EXPECT_FLOAT_EQ(SlideZ(), 0.0f);
    // The slide has been home since the last rack, and that return is what lets a new pull count.
    Rack();
    EXPECT_EQ(charged, 2);
}

TEST_F(WeaponSlideTest, GrabbingALockedSlideReleasesItAndKeepsTheRoundItChambers) {
    MakeGun(true);
    gun->ReloadMethod = ReloadType::InternalAmmo;
    gun->MustChamberRounds = true;
    gun->BulletInChamber = true;
    Hold();
    Pull(1.0f);  // the last round: nothing to chamber, the slide locks back
    Pull(0.0f, 15);
    ASSERT_TRUE(slide->LockedBack);
    // The refill has to come before the grab, because releasing the slide chambers from whatever
    // the supply holds at that moment.
    gun->Reload();

    leftHand->transform()->SetPosition(slide->transform()->position());
    leftHand->GrabGrabbable(slideItem);
    Frames(3);
    EXPECT_FALSE(slide->LockedBack);
    EXPECT_TRUE(gun->BulletInChamber);
    // A supply of 9 and not 8 shows that the grab took one round and did not rack a second time.
    EXPECT_FLOAT_EQ(gun->InternalAmmo, 9.0f);
}

TEST_F(WeaponSlideTest, ABlowbackKicksTheSlideBackWithoutRackingAndItReturnsSilently) {
    MakeGun(true);
    // With a source on the slide, a sound from its movement would be recorded and upset the count
    // at the end.
    slide->gameObject()->AddComponent<engine::AudioSource>();
    int charged = 0;
    gun->onWeaponChargedEvent.AddListener([&] { ++charged; });
    Hold();
    const int soundsBefore =
        static_cast<int>(world->GetSystem<engine::AudioSystem>().recorder().events().size());

    Pull(1.0f);
    EXPECT_TRUE(slide->doingBlowBack);
    Frames(1);  // 10 m/s: at the back stop after one frame
    // At 10 m/s one frame covers 0.2 m, far more than the 0.03 m of travel, so the slide is
    // clamped at the stop.
    EXPECT_FLOAT_EQ(SlideZ(), slide->MinLocalZ);
    Frames(3);  // held back until 0.1 s after the shot
    EXPECT_FLOAT_EQ(SlideZ(), slide->MinLocalZ);
    Frames(3);
    // Home at 5 m/s: 0.03 m in about a third of a frame's travel, once free.
    EXPECT_FLOAT_EQ(SlideZ(), 0.0f);
    EXPECT_EQ(charged, 0);
    // The shot's own sound only (the casing has no template).
    EXPECT_EQ(static_cast<int>(world->GetSystem<engine::AudioSystem>().recorder().events().size()),
              soundsBefore + 1);
}

TEST_F(WeaponSlideTest, AnotherHoldPhysicsStillEndsTheBlowbackSoTheNextRackCounts) {
    MakeGun(true);
    slideItem->GrabPhysics = GrabPhysics::Kinematic;
    Hold();
    Pull(1.0f);
    // Ten more frames are 0.2 s, beyond the 0.1 s hold at the back, so the flag must have cleared
    // by now.
    Pull(0.0f, 10);
    EXPECT_FALSE(slide->doingBlowBack);
}

TEST_F(WeaponSlideTest, ATeleportLeavesTheSlideWhereItWasUntilAFifthOfASecondAfter) {
    MakeGun(true, true);
    Hold();
    slide->transform()->SetLocalPosition({0, 0.06f, -0.01f});

    PlayerTeleport::OnBeforeTeleport.Raise();
    EXPECT_TRUE(slide->PositionLocked());
    // This stands in for the slide being dragged along during the teleport; the stored -0.01 must
    // win over it.
    slide->transform()->SetLocalPosition({0, 0.06f, -0.03f});
    PlayerTeleport::OnAfterTeleport.Raise();
    Frames(1);
    EXPECT_FLOAT_EQ(SlideZ(), -0.01f);
    // Twelve frames after the teleport make 0.24 s, just past the 0.2 s lock.
    Frames(11);
    EXPECT_FALSE(slide->PositionLocked());
}

TEST_F(WeaponSlideTest, TheSlidesBodyWeighsNextToNothingWhileTheGunLiesAbout) {
    MakeGun(true, true);
    auto* body = slide->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass, 0.0001f);
    Hold();
    // The held weight is checked after a frame has run with the gun in hand.
    Frames(1);
    EXPECT_FLOAT_EQ(body->mass, 0.3f);
}

}  // namespace
}  // namespace Tovek
