/*
 * Runs the teleport from stick input to landing and checks where the body ends up, which way it
 * faces and which events fire in what order. Most tests add geometry to the fixture's world, hold
 * the stick to aim, release it to commit and step frames until the move has happened. Others start
 * a teleport from a trigger or a direct call, which records no "fade" event. Tests that run a
 * table of cases rebuild the world for each case, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "tests/tovek/player/TeleportRig.h"
#include "tovek/player/InvalidTeleportArea.h"
#include "tovek/player/TeleportPlayerOnEnter.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

class TeleportTest : public testing::TeleportWorld {
protected:
    /// Steps until the teleport's move event or `frames` frames have passed.
    void StepUntilMoved(int frames = 30) {
        // Gives up silently after `frames` steps, so callers must check the outcome themselves. It
        // returns without stepping if an earlier teleport has already recorded "before".
        for (int i = 0; i < frames && events.Count("before") == 0; ++i) {
            StepFrames(1);
        }
    }

    /// A thin slab facing the player, tilted `degrees` from level, in front of the aim.
    GameObject* Slope(float degrees) {
        GameObject* slab = MakeBox(Vector3(0.0f, 1.0f, 5.0f), Vector3(6.0f, 0.1f, 6.0f));
        // The negative pitch raises the far edge, which turns the upper face towards the player at
        // the origin.
        slab->transform()->SetRotation(Quaternion::Euler(-degrees, 0.0f, 0.0f));
        return slab;
    }
};

TEST_F(TeleportTest, AimedTeleportOntoARaisedStepLandsTheBodyOnItBehindTheFadeAndKeepsTheHeldItem) {
    // The top lies at 0.15 + 0.15 = 0.3 m and the step spans z 2 to 8, which is where the expected
    // landing height and the z bound below come from.
    MakeBox(Vector3(0.0f, 0.15f, 5.0f), Vector3(6.0f, 0.3f, 6.0f));
    Grabbable* box = HoldBoxInRightHand();
    ASSERT_TRUE(box->BeingHeld);
    engine::Transform* hand = grabber->transform();
    // Taken in the hand's own space, so it can be compared again after the player has moved.
    const Vector3 heldOffset = hand->InverseTransformPoint(box->transform()->position());

    const Vector3 at = AimAndRelease();
    EXPECT_NEAR(at.y, 0.3f, 1e-3f);
    ASSERT_GT(at.z, 2.0f);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"fade"}));
    ASSERT_NEAR(BodyBottom(), 0.0f, 0.05f);  // still on the floor during the delay

    StepUntilMoved();
    EXPECT_EQ(events.calls, (std::vector<std::string>{"fade", "before", "after"}));
    EXPECT_FLOAT_EQ(fadeAtMove, 1.0f);  // the move happens behind a covered view
    EXPECT_TRUE(controller->enabled());
    StepFrames(5);
    EXPECT_NEAR(BodyBottom(), 0.3f, 0.01f);
    EXPECT_NEAR(controller->transform()->position().x, at.x, 0.01f);
    EXPECT_NEAR(controller->transform()->position().z, at.z, 0.01f);
    EXPECT_TRUE(rig->IsGrounded());

    EXPECT_TRUE(box->BeingHeld);
    ExpectNear(hand->InverseTransformPoint(box->transform()->position()), heldOffset, 0.005f);
    // Gives the fade time to clear completely, since the check that follows is for exactly zero.
    StepFrames(60);
    EXPECT_EQ(fader->fadeLevel(), 0.0f);
}

// Without a headset the rig lifts the camera rig to standing height; the landing must not count
// that lift as body height.
TEST_F(TeleportTest, WithoutAHeadsetTheBodyStillLandsOnTheStep) {
    xr->sim.Disconnect(xr->head);
    MakeBox(Vector3(0.0f, 0.15f, 5.0f), Vector3(6.0f, 0.3f, 6.0f));
    // Lets the bridge notice that the headset is gone before the aim starts.
    StepFrames(3);
    ASSERT_FALSE(bridge->HMDActive);
    const Vector3 at = AimAndRelease();
    StepUntilMoved();
    StepFrames(10);
    EXPECT_NEAR(BodyBottom(), 0.3f, 0.01f);
    EXPECT_NEAR(controller->transform()->position().z, at.z, 0.01f);
}

TEST_F(TeleportTest, AimsThatMustNotLandDoNotTeleport) {
    // A member left out of a designated initializer becomes false here, so cases without `.lands`
    // are those that must not teleport.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        float pitch;
        bool lands;
    };
    // The two slopes bracket the limit: 60 degrees may still be landed on and 61 may not. The
    // ceiling is 0.2 m thick around y 1, so it leaves 0.9 m above the floor between z 4 and 8.
    const std::vector<Case> cases = {
        {.name = "plain floor", .setUp = [] {}, .pitch = 0.0f, .lands = true},
        {.name = "invalid area",
         .setUp =
             [this] {
                 // The slab covers the floor from z 2 to 8, so the level aim that lands on the
                 // plain floor meets it instead. Its top is at 0.1 m.
                 MakeBox(Vector3(0.0f, 0.05f, 5.0f), Vector3(6.0f, 0.1f, 6.0f))
                     ->AddComponent<InvalidTeleportArea>();
             },
         .pitch = 0.0f},
        {.name = "grabbable surface",
         .setUp =
             [this] {
                 GameObject* crate = MakeBox(Vector3(0.0f, 0.05f, 5.0f), Vector3(6.0f, 0.1f, 6.0f));
                 // Kinematic, so that the crate stays where it was placed.
                 crate->AddComponent<engine::Rigidbody>()->isKinematic = true;
                 crate->AddComponent<Grabbable>();
             },
         .pitch = 0.0f},
        {.name = "layer that may not be landed on",
         .setUp =
             [this] {
                 MakeBox(Vector3(0.0f, 0.05f, 5.0f), Vector3(6.0f, 0.1f, 6.0f))->SetLayer(3);
                 // The arc must stop on layer 3 for the case to mean anything. ValidLayers stays
                 // at 1, so the slab is hit but refused, whereas without this line the arc would
                 // pass through to the valid floor.
                 teleport->CollisionLayers = 1 | (1 << 3);
             },
         .pitch = 0.0f},
        {.name = "ceiling over the landing",
         .setUp = [this] { MakeBox(Vector3(0.0f, 1.0f, 6.0f), Vector3(6.0f, 0.2f, 4.0f)); },
         .pitch = 0.0f},
        {.name = "slope of 60 degrees", .setUp = [this] { Slope(60.0f); }, .pitch = 0.0f, .lands = true},
        {.name = "slope of 61 degrees", .setUp = [this] { Slope(61.0f); }, .pitch = 0.0f},
        {.name = "arc that hits nothing", .setUp = [] {}, .pitch = -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before setUp, whose lambdas read `teleport` through the fixture and must
        // find the one in the new world.
        Rebuild();
        c.setUp();
        const Vector3 start = controller->transform()->position();
        AimAndRelease(c.pitch);
        StepFrames(15);
        EXPECT_EQ(events.Count("fade"), c.lands ? 1 : 0);
        EXPECT_EQ(events.Count("after"), c.lands ? 1 : 0);
        // One metre is far more than the body shifts while settling and less than a landing moves
        // it, so the comparison tells the two apart.
        EXPECT_EQ(Vector3::Distance(controller->transform()->position(), start) > 1.0f, c.lands);
        // The marker and the line are gone after a landing as well as after a refused aim.
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_FALSE(line->enabled());
    }
}

TEST_F(TeleportTest, MissedArcShowsEveryPointInTheInvalidColourFromTheThirdInvalidFrame) {
    aim->SetRotation(Quaternion::identity);
    LeftStick(Vector2(0.0f, 1.0f));
    // Starts from a valid aim, so the frames below show the change from valid to invalid.
    StepFrames(3);
    ASSERT_TRUE(teleport->validTeleportAim());
    // A negative pitch aims upwards, and at 80 degrees the arc finds nothing to hit.
    aim->SetRotation(Quaternion::Euler(-80.0f, 0.0f, 0.0f));
    std::vector<bool> green;
    for (int frame = 0; frame < 4; ++frame) {
        StepFrames(1);
        green.push_back(line->startColor == engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(line->endColor.a, 0.0f);
    }
    // Three frames after the turn are still drawn in the valid colour and the fourth is not, so an
    // aim lost for a moment does not make the line flicker.
    EXPECT_EQ(green, (std::vector<bool>{true, true, true, false}));
    // The line holds one position more than the arc counts points.
    EXPECT_EQ(line->positionCount(), 1000);
    EXPECT_EQ(teleport->arcPointCount(), 999);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(TeleportTest, DestinationTakesAnyAimLandsOnItsTransformTurnsThePlayerAndReportsOnlyItsOwnLanding) {
    // The slab is too steep, on a layer outside ValidLayers and marked as an invalid area. Any of
    // these would refuse a plain aim, so the landing shows that a destination overrides them all.
    GameObject* slab = Slope(80.0f);
    slab->SetLayer(3);
    teleport->CollisionLayers = 1 | (1 << 3);
    slab->AddComponent<InvalidTeleportArea>();
    auto* destination = slab->AddComponent<TeleportDestination>();
    engine::Transform* spot = GameObject::Create("Spot")->transform();
    // The spot is 1 m above the floor, like the landing reference, so the body's bottom is
    // expected at y 0.
    spot->SetPositionAndRotation(Vector3(3.0f, 1.0f, 6.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    destination->DestinationTransform = spot;
    destination->ForcePlayerRotation = true;
    int landed = 0;
    destination->OnPlayerTeleported.AddListener([&landed] { ++landed; });

    const Vector3 at = AimAndRelease();
    // The marker snaps to the destination object's own position, not to the point the arc hit,
    // while the body later goes to the spot.
    ExpectNear(at, slab->transform()->position(), 1e-5f);
    EXPECT_EQ(teleport->DestinationObject.Get(), destination);
    StepUntilMoved();
    StepFrames(5);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(controller->transform()->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(controller->transform()->position().z, 6.0f, 0.01f);
    EXPECT_NEAR(BodyBottom(), 0.0f, 0.01f);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90.0f, 0.1f);
    // A yaw of 90 degrees turns +z into +x, and the view has to follow the body.
    ExpectNear(eye->forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-3f);

    // A direct teleport afterwards is not a landing on the destination the last aim recorded.
    teleport->TeleportPlayer(Vector3(-3.0f, 1.0f, 0.0f), Quaternion::identity);
    StepUntilMoved();
    // StepUntilMoved returned at once, because the first landing left a "before" in the record.
    // These frames are what gives the second teleport its time.
    StepFrames(15);
    EXPECT_EQ(events.Count("after"), 2);
    EXPECT_EQ(landed, 1);
    // The direct call adds no "fade", so the count is still the one from the aimed teleport.
    EXPECT_EQ(events.Count("fade"), 1);
}

TEST_F(TeleportTest, StickDirectionTurnsTheLandingAndAZeroDelayMovesInTheReleaseFrame) {
    teleport->TeleportDelay = 0.0f;
    teleport->TeleportYOffset = 0.5f;
    // A stick pushed fully right stands for a turn of 90 degrees from straight ahead.
    const Vector3 at = AimAndRelease(0.0f, Vector2(1.0f, 0.0f));
    EXPECT_EQ(events.calls, (std::vector<std::string>{"fade", "before", "after"}));
    // Checked with no further frames, before gravity can pull the body down from the 0.5 m offset.
    EXPECT_NEAR(BodyBottom(), at.y + 0.5f, 0.01f);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(TeleportTest, ThumbstickAimEngagesAtThreeQuartersHoldsAboveAQuarterOnTheAimingHandOnly) {
    teleport->HandSide = ControllerHand::Right;
    // Both begin transforms now name the same object, so the arc starts there whichever is used.
    teleport->TeleportBeginTransformAlt = aim;
    struct Frame {
        Vector2 left;
        Vector2 right;
        bool aiming;
    };
    // The rows run in order on one teleport and the aiming state carries over. A deflection of 0.5
    // is therefore not enough to start, although it would keep a running aim alive. The values
    // 0.75 and 0.25 test the limits themselves: the first engages and the second already releases.
    const std::vector<Frame> frames = {
        {.left = {0.0f, 0.0f}, .right = {0.0f, 0.5f}},                   // never engaged
        {.left = {0.0f, 0.0f}, .right = {0.0f, 0.75f}, .aiming = true},  // engages
        {.left = {0.0f, 0.0f}, .right = {-0.3f, 0.0f}, .aiming = true},  // holds above 0.25
        {.left = {1.0f, 1.0f}, .right = {0.25f, 0.25f}},  // released whatever the other stick does
        {.left = {1.0f, 1.0f}, .right = {0.0f, 0.5f}},    // must engage again
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        LeftStick(frames[i].left);
        RightStick(frames[i].right);
        StepFrames(1);
        EXPECT_EQ(teleport->AimingTeleport(), frames[i].aiming);
    }
    EXPECT_EQ(events.Count("fade"), 1);  // the release committed the valid aim

    // Upward-only aiming reads the signed y.
    teleport->ControlType = TeleportControls::ThumbstickUp;
    // The deflection of 0.9 is past the engaging limit, but it points down.
    RightStick(Vector2(0.0f, -0.9f));
    StepFrames(1);
    EXPECT_FALSE(teleport->AimingTeleport());
    RightStick(Vector2(0.0f, 0.8f));
    StepFrames(1);
    EXPECT_TRUE(teleport->AimingTeleport());

    // A teleport of no hand aims with the right stick as well.
    teleport->HandSide = ControllerHand::None;
    // The right stick is still at 0.8 from the step before, and it alone keeps the aim going while
    // the left one points down.
    LeftStick(Vector2(0.0f, -0.9f));
    StepFrames(1);
    EXPECT_TRUE(teleport->AimingTeleport());
}

TEST_F(TeleportTest, ButtonClickAndActionControlsAimWhileHeldAndCommitOnRelease) {
    struct Case {
        const char* name;
        TeleportControls control;
        std::function<void(bool)> press;
        bool withAction;
    };
    // The last case turns the stick control off and drives the action with the left stick, where
    // 0.8 counts as held and 0.2 as released.
    const std::vector<Case> cases = {
        {.name = "B button",
         .control = TeleportControls::BButton,
         .press =
             [this](bool down) {
                 xr->sim.SetFeature(xr->right, engine::CommonUsages::secondaryButton, down);
             }},
        {.name = "stick click",
         .control = TeleportControls::ThumbstickDown,
         .press =
             [this](bool down) {
                 xr->sim.SetFeature(xr->left, engine::CommonUsages::primary2DAxisClick, down);
             }},
        {.name = "action alone",
         .control = TeleportControls::None,
         .press = [this](bool down) { LeftStick(down ? Vector2(0.0f, 0.8f) : Vector2(0.0f, 0.2f)); },
         .withAction = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // Actions follow the input of the world they are enabled in.
        auto asset = std::make_unique<engine::InputActionAsset>();
        asset->AddActionMap("Teleport")
            .AddAction("Aim")
            .AddBinding("<XRController>{LeftHand}/{primary2DAxis}");
        auto action = engine::InputActionReference::Create(*asset, "Teleport/Aim");
        action->action()->Enable();
        teleport->ControlType = c.control;
        // The teleport gets a plain pointer, while `action` and `asset` stay owned by this loop
        // pass.
        teleport->InitiateTeleportAction = c.withAction ? action.get() : nullptr;
        c.press(true);
        StepFrames(3);
        EXPECT_TRUE(teleport->AimingTeleport());
        // Holding the control must not commit anything; the event may come only with the release.
        EXPECT_EQ(events.Count("fade"), 0);
        c.press(false);
        StepFrames(1);
        EXPECT_FALSE(teleport->AimingTeleport());
        EXPECT_EQ(events.Count("fade"), 1);
        // Cleared before `action` is destroyed at the end of the pass, since the teleport lives on
        // until the next Rebuild.
        teleport->InitiateTeleportAction = nullptr;
    }
}

TEST_F(TeleportTest, BodyEnteringATeleportTriggerIsSentToItsDestination) {
    GameObject* gate = MakeBox(Vector3(0.0f, 1.0f, 1.0f), Vector3(2.0f, 2.0f, 0.5f));
    gate->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* enter = gate->AddComponent<TeleportPlayerOnEnter>();
    engine::Transform* exit = GameObject::Create("Exit")->transform();
    exit->SetPositionAndRotation(Vector3(-4.0f, 1.0f, -4.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f));
    enter->TeleportDestination = exit;

    // The gate's near face is at z 1 - 0.25 = 0.75, so moving 0.9 forward from the origin brings
    // the body into the trigger.
    locomotion->MoveCharacter(Vector3(0.0f, 0.0f, 0.9f));
    StepUntilMoved();
    StepFrames(5);
    // No "fade" is expected here, unlike after an aimed teleport.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_NEAR(controller->transform()->position().x, -4.0f, 0.01f);
    EXPECT_NEAR(controller->transform()->position().z, -4.0f, 0.01f);
    EXPECT_NEAR(BodyBottom(), 0.0f, 0.01f);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 180.0f, 0.1f);
}

TEST_F(TeleportTest, MissingOrOutlandishPiecesAreLoggedOnceAndNeverCrash) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* logged;
        bool lands;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {.name = "no begin transform", .breakIt = [this] { teleport->TeleportBeginTransform = nullptr; },
         .logged = "no begin transform"},
        {.name = "no landing reference", .breakIt = [this] { teleport->TeleportDestination = nullptr; },
         .logged = "no TeleportDestination transform"},
        {.name = "no points", .breakIt = [this] { teleport->SegmentCount = 0; },
         .logged = "SegmentCount is below 1"},
        {.name = "begin transform destroyed",
         .breakIt = [this] { engine::DestroyImmediate(aim->gameObject()); }, .logged = "no begin transform"},
        // The buffer stops at what a frame can cast; the arc still lands.
        {.name = "more points than a frame can cast",
         .breakIt = [this] { teleport->SegmentCount = 2000000000; }, .logged = "above 100000", .lands = true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // Drops whatever the rebuild logged, so the count below covers the broken setup alone.
        log.Clear();
        c.breakIt();
        // The stick is driven directly because AimAndRelease would rotate `aim`, which one of the
        // cases has destroyed.
        LeftStick(Vector2(0.0f, 1.0f));
        // The broken piece is met on several frames in a row, which is what makes the single
        // message below a real check.
        StepFrames(5);
        EXPECT_EQ(teleport->validTeleportAim(), c.lands);
        LeftStick(Vector2());
        StepFrames(15);
        EXPECT_EQ(events.Count("fade"), c.lands ? 1 : 0);
        // A begin transform that is null and one that was destroyed must give the same message.
        EXPECT_EQ(log.CountContaining(c.logged), 1);
    }
}

}  // namespace
}  // namespace Tovek
