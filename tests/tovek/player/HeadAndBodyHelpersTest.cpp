/*
 * Checks the components that react to a tracked head or move the player's body: view fading and
 * camera rig push-back when the head meets a collider, a body object that follows a yaw, a scaler
 * and arm-swing walking. HeadWorld presses a dynamic ball against an obstacle by sideways gravity,
 * while the test places the eye itself to choose the depth that the fade measures. BodyFollowTest
 * supplies simulated controllers and desktop keys, and the arm-swing table runs on top of it.
 * Tests that loop over cases call Rebuild for each one, so pointers into the earlier world must
 * not be used afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/DesktopInput.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/xr/XRDevice.h"
#include "tests/support/TableRows.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/ArmSwingLocomotion.h"
#include "tovek/player/HeadCollisionFade.h"
#include "tovek/player/HeadCollisionMove.h"
#include "tovek/player/PlayerScaler.h"
#include "tovek/player/RotateWithHMD.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

/// Remembers every level it is asked to fade to.
class RecordingFader : public ScreenFader {
public:
    // The call still goes on to the base fader, so recording does not change the fade under test.
    void SetFadeLevel(float level) override {
        levels.push_back(level);
        ScreenFader::SetFadeLevel(level);
    }
    std::vector<float> levels;
};

/// A head collider, a dynamic ball that gravity pulls sideways (+x) against whatever stands at
/// x = 0.5, with the tracked eye kept a chosen distance further on.
class HeadWorld : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        Build();
    }

    // Kept apart from SetUp so that Rebuild can repeat it. The XR rig is bound to the current
    // world, so it has to be made again whenever the world is replaced.
    void Build() {
        xr = std::make_unique<engine::testing::XrRig>(*world);
        xr->ConnectAll();
        engine::Tags::Define("World");
        // Ordinary strength, but along +x: the head keeps leaning on the wall with no test code
        // pushing it, and the contact lasts until gravity is turned round.
        engine::Physics::SetGravity(Vector3(9.81f, 0.0f, 0.0f));
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        fader = camera->AddComponent<RecordingFader>();
        // With the scene-load fade off, the recorded levels come from the head alone, which the
        // checks for an empty list depend on.
        fader->FadeOnSceneLoaded = false;

        head = GameObject::Create("Head");
        // With a radius of 0.1 the ball's surface starts at x = 0.4, 10 cm short of the wall.
        // Falling that far takes about 0.14 s, or seven to eight frames of 0.02 s, so tests step
        // 15 or more before they expect contact.
        head->transform()->SetPosition(Vector3(0.3f, 1.5f, 0.0f));
        head->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto* body = head->AddComponent<engine::Rigidbody>();
        body->angularDrag = 10.0f;
        eyeObject = GameObject::Create("Eye");
    }

    void Rebuild() {
        FreshWorld();
        Build();
    }

    /// The wall the head leans on: its face at x = 0.5.
    GameObject* Wall() { return MakeBox(Vector3(1.0f, 1.5f, 0.0f), Vector3(1.0f, 3.0f, 3.0f)); }

    /// Steps with the eye `depth` metres past the head collider, into the wall.
    void StepWithEyeAt(float depth, int frames = 1) {
        // The eye is placed again before each step because physics moves the head. The offset is
        // taken from the head's position before the step, so the gap equals `depth` only once the
        // ball has come to rest.
        for (int i = 0; i < frames; ++i) {
            eyeObject->transform()->SetPosition(head->transform()->position() + Vector3(depth, 0.0f, 0.0f));
            StepFrames(1);
        }
    }

    std::unique_ptr<engine::testing::XrRig> xr;
    RecordingFader* fader = nullptr;
    GameObject* head = nullptr;
    GameObject* eyeObject = nullptr;
};

TEST_F(HeadWorld, HeadDeepInAWallFadesFromTheMinimumToTheCapAndClearsAtTheSameRate) {
    Wall();
    auto* fade = head->AddComponent<HeadCollisionFade>();
    fade->DistanceTransform = eyeObject->transform();
    StepWithEyeAt(0.03f, 15);
    ASSERT_EQ(fade->cols, 1);
    EXPECT_NEAR(fade->FadeDistance, 0.03f, 1e-3f);
    EXPECT_TRUE(fader->levels.empty());  // 3 cm is within the allowance: no fade, no call

    // One level is sent per frame: 0.5, 0.52, 0.54, since a frame of 0.02 s at speed 1 adds 0.02.
    StepWithEyeAt(0.05f, 3);
    ASSERT_EQ(fader->levels.size(), 3u);
    EXPECT_FLOAT_EQ(fader->levels[0], 0.5f);
    EXPECT_NEAR(fader->levels[2], 0.54f, 1e-5f);  // then FadeSpeed (1) per second
    // From 0.54 the cap of 0.95 is 0.41 away, about 21 frames, so 40 leave room to show that the
    // level stays there.
    StepWithEyeAt(0.05f, 40);
    const size_t atCap = fader->levels.size();
    EXPECT_FLOAT_EQ(fader->levels.back(), 0.95f);
    StepWithEyeAt(0.05f, 5);
    EXPECT_EQ(fader->levels.size(), atCap);  // unchanged levels are not sent again

    engine::Physics::SetGravity(Vector3(-9.81f, 0.0f, 0.0f));  // the head leaves the wall
    // Falling by more than 0.1 takes over five frames at 0.02 each, so the contact has to end
    // early in these ten.
    StepWithEyeAt(0.05f, 10);
    EXPECT_EQ(fade->cols, 0);
    EXPECT_EQ(fade->FadeDistance, 0.0f);
    EXPECT_LT(fader->levels.back(), 0.95f - 0.1f);
    // Clearing from 0.95 takes at most 48 frames. The level must then be exactly 0, so the last
    // step has to stop at zero and not pass it.
    StepWithEyeAt(0.05f, 60);
    EXPECT_EQ(fader->levels.back(), 0.0f);
    const size_t cleared = fader->levels.size();
    StepWithEyeAt(0.05f, 5);
    EXPECT_EQ(fader->levels.size(), cleared);
}

TEST_F(HeadWorld, HeadsetCheckMeasuresOnlyWhileAHeadsetIsActive) {
    struct Case {
        bool checkHeadset;
        bool headset;
        bool fades;
    };
    // Fields left out are false. The last case has neither the check nor a headset and still
    // fades: a missing headset matters only when the check is on.
    const Case cases[] = {
        {.checkHeadset = true}, {.checkHeadset = true, .headset = true, .fades = true}, {.fades = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.checkHeadset) + std::to_string(c.headset));
        Rebuild();
        // Disconnected before the fade component exists, so it never sees an active headset in
        // these cases.
        if (!c.headset) {
            xr->sim.Disconnect(xr->head);
        }
        Wall();
        auto* fade = head->AddComponent<HeadCollisionFade>();
        fade->DistanceTransform = eyeObject->transform();
        fade->CheckOnlyIfHMDActive = c.checkHeadset;
        StepWithEyeAt(0.1f, 15);
        // The contact is counted in all three cases; only the distance, and with it the fade,
        // depends on the headset.
        EXPECT_EQ(fade->cols, 1);
        EXPECT_EQ(fade->FadeDistance > 0.0f, c.fades);
        EXPECT_EQ(!fader->levels.empty(), c.fades);
    }
}

TEST_F(HeadWorld, HeldItemsJointedBodiesAndThePlayerBodyNeverFadeAndPassThroughTheHead) {
    struct Case {
        const char* name;
        // Called after Rebuild, so that the obstacle is made in the case's own world and not in
        // the one just discarded.
        std::function<engine::Collider*()> make;
    };
    const std::vector<Case> cases = {
        {.name = "held item",
         .make =
             [this] {
                 GameObject* wall = Wall();
                 // Kinematic, or the sideways gravity would carry the wall away ahead of the head.
                 wall->AddComponent<engine::Rigidbody>()->isKinematic = true;
                 wall->AddComponent<Grabbable>();
                 return wall->GetComponent<engine::Collider>();
             }},
        {.name = "jointed body",
         .make =
             [this] {
                 GameObject* wall = Wall();
                 wall->AddComponent<engine::Rigidbody>()->isKinematic = true;
                 wall->AddComponent<engine::FixedJoint>();
                 return wall->GetComponent<engine::Collider>();
             }},
        {.name = "character controller",
         .make =
             [] {
                 GameObject* body = GameObject::Create("Body");
                 // The centre at 0.8 less the radius of 0.3 puts its near side at x = 0.5, where
                 // the wall's face stands in the other cases.
                 body->transform()->SetPosition(Vector3(0.8f, 1.5f, 0.0f));
                 auto* controller = body->AddComponent<engine::CharacterController>();
                 controller->radius = 0.3f;
                 controller->height = 2.0f;
                 return static_cast<engine::Collider*>(controller);
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        engine::Collider* other = c.make();
        auto* fade = head->AddComponent<HeadCollisionFade>();
        fade->DistanceTransform = eyeObject->transform();
        // One frame lets the new components start. The head moves only about 4 mm in it, so an
        // item grabbed next is already held when the head arrives.
        StepWithEyeAt(0.2f, 1);
        if (auto* item = other->GetComponent<Grabbable>()) {
            GameObject* hand = GameObject::Create("Hand");
            hand->transform()->SetPosition(item->transform()->position());
            hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* grabber = hand->AddComponent<Grabber>();
            grabber->HandSide = ControllerHand::Right;
            // The grip stays pressed because a grabber drops its item once the grip is released.
            xr->sim.SetFeature(xr->right, CommonUsages::grip, 1.0f);
            grabber->GrabGrabbable(item);
            ASSERT_TRUE(item->BeingHeld);
        }
        StepWithEyeAt(0.2f, 20);
        EXPECT_EQ(fade->cols, 0);
        EXPECT_TRUE(fader->levels.empty());
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(other, head->GetComponent<engine::Collider>()));
        // A blocked ball would stop with its centre at 0.5 - 0.1 = 0.4. Unhindered, it covers
        // nearly 0.9 m in these 21 frames.
        EXPECT_GT(head->transform()->position().x, 0.6f);  // it went on through
    }
}

TEST_F(HeadWorld, HeadAgainstAWorldWallPushesTheCameraRigBackUnderIt) {
    struct Case {
        const char* tag;
        bool onlyWorld;
        bool pushed;
    };
    // A wall without the World tag pushes only when the restriction is off.
    const Case cases[] = {{.tag = "World", .onlyWorld = true, .pushed = true},
                          {.tag = "Untagged", .onlyWorld = true},
                          {.tag = "Untagged", .pushed = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.onlyWorld ? " only world" : " any"));
        Rebuild();
        Wall()->SetTag(c.tag);
        GameObject* ownRig = GameObject::Create("CameraRig");
        engine::Transform* eyeAnchor = eyeObject->transform();
        // The eye is a child of the rig, so moving the rig is what brings the eye back; its local
        // position stays as set.
        eyeAnchor->SetParent(ownRig->transform(), false);
        eyeAnchor->SetLocalPosition(Vector3(0.55f, 1.5f, 0.1f));  // the headset is in the wall
        auto* move = head->AddComponent<HeadCollisionMove>();
        move->OnlyCollideAgainstWorld = c.onlyWorld;
        move->cameraRig = ownRig;
        move->centerEyeAnchor = eyeAnchor;
        StepFrames(15);
        const Vector3 own = head->transform()->position();
        // The head rests near x = 0.4, z = 0, so the rig has to shift by about -0.15 in x and -0.1
        // in z to bring the eye from (0.55, 0.1) in line with it.
        if (c.pushed) {
            EXPECT_NEAR(eyeAnchor->position().x, own.x, 1e-3f);
            EXPECT_NEAR(eyeAnchor->position().z, own.z, 1e-3f);
            EXPECT_EQ(eyeAnchor->position().y, 1.5f);
        } else {
            ExpectNear(eyeAnchor->position(), Vector3(0.55f, 1.5f, 0.1f), 1e-6f);
        }
    }
}

class BodyFollowTest : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        xr = std::make_unique<engine::testing::XrRig>(*world);
        xr->ConnectAll();
    }
    engine::DesktopInputState& desktop() { return world->GetSystem<engine::InputSystem>().desktop(); }
    std::unique_ptr<engine::testing::XrRig> xr;
};

TEST_F(BodyFollowTest, BodyObjectTakesTheCameraHeightAtOnceAndTurnsToTheFollowedYawSmoothly) {
    GameObject* camera = GameObject::Create("Eye");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(Vector3(0.0f, 1.6f, 0.0f));
    GameObject* follow = GameObject::Create("Follow");
    follow->transform()->SetPositionAndRotation(Vector3(2.0f, 1.0f, 3.0f),
                                                Quaternion::Euler(0.0f, 90.0f, 0.0f));
    GameObject* belt = GameObject::Create("Belt");
    auto* rotate = belt->AddComponent<RotateWithHMD>();
    rotate->FollowTransform = follow->transform();
    // Yawed by 90 degrees, the 0.5 forward part points along +x, giving x = 2 - 0.5 = 1.5; the
    // height is 1.6 + 0.25 = 1.85.
    rotate->Offset = Vector3(0.0f, -0.25f, 0.5f);
    StepFrames(1);
    ASSERT_NE(GameObject::Find("RotateReferenceObject"), nullptr);
    // The offset is taken in the followed object's space (its forward is +x) and subtracted; the
    // height is the camera's minus Offset.y.
    ExpectNear(belt->transform()->position(), Vector3(1.5f, 1.85f, 3.0f), 1e-3f);
    const float firstYaw = belt->transform()->eulerAngles().y;
    EXPECT_GT(firstYaw, 5.0f);
    EXPECT_LT(firstYaw, 15.0f);  // about a tenth of the way: dt x RotateSpeed
    // Closing a tenth of the remaining angle per frame leaves 90 x 0.9^100, a few thousandths of a
    // degree.
    StepFrames(100);
    EXPECT_NEAR(belt->transform()->eulerAngles().y, 90.0f, 0.1f);

    // Height is not smoothed: one frame later the belt is at 1.2 + 0.25 = 1.45.
    camera->transform()->SetPosition(Vector3(0.0f, 1.2f, 0.0f));
    StepFrames(1);
    EXPECT_NEAR(belt->transform()->position().y, 1.45f, 1e-3f);
}

TEST_F(BodyFollowTest, ScalerFollowsKeysAndStickWithinItsRange) {
    GameObject* scaled = GameObject::Create("Scaled");
    auto* scaler = GameObject::Create("Scaler")->AddComponent<PlayerScaler>();
    scaler->ScaleObjects = {scaled->transform()};
    desktop().SetKey(engine::KeyCode::J, true);
    StepFrames(150);  // 3 s from 1
    // An exact comparison, since three seconds of growth would overshoot and the scale has to stop
    // on its limit.
    EXPECT_EQ(scaler->Scale, 2.0f);
    ExpectNear(scaled->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f), 0.0f);
    desktop().SetKey(engine::KeyCode::J, false);
    // Half a second takes the scale from 2 to 1.5, a rate of 1 per second, although the stick is
    // only at -0.6: its deflection does not scale the speed.
    xr->sim.SetFeature(xr->right, CommonUsages::primary2DAxis, Vector2(0.0f, -0.6f));
    StepFrames(25);
    EXPECT_NEAR(scaler->Scale, 1.5f, 1e-4f);
    // A deflection of 0.4 is too small to count, so the scale holds.
    xr->sim.SetFeature(xr->right, CommonUsages::primary2DAxis, Vector2(0.0f, 0.4f));
    StepFrames(5);
    EXPECT_NEAR(scaler->Scale, 1.5f, 1e-4f);
    // The stick is still at 0.4 here and adds nothing. Going from 1.5 down to 0.1 takes 1.4 s of
    // the 3 s, and the rest shows the lower limit.
    desktop().SetKey(engine::KeyCode::H, true);
    StepFrames(150);
    EXPECT_EQ(scaler->Scale, 0.1f);
}

// `left` and `right` are hand speeds in metres per second, `perFrameX` the expected travel in
// metres for one frame. `triggers` is false where a row leaves it out.
struct ArmSwingCase {
    const char* name;
    bool triggers;
    float left;
    float right;
    float perFrameX;
};
// clang-format off
const ArmSwingCase cArmSwingCases[] = {
    {.name = "triggers released", .left = 0.5f, .right = 0.5f, .perFrameX = 0.0f},
    {.name = "at the minimum", .triggers = true, .left = 0.04f, .right = 0.05f, .perFrameX = 0.0f},
    // 5 m/s x 0.02 s
    {.name = "one metre per second summed", .triggers = true, .left = 0.5f, .right = 0.5f, .perFrameX = 0.1f},
};
// clang-format on
using ArmSwingTest = engine::testing::TableTest<BodyFollowTest, ArmSwingCase>;

TEST_P(ArmSwingTest, ArmSwingWalksBySummedHandSpeedOnlyWithTheTriggersHeldAndRaisesNoMoveEvents) {
    const ArmSwingCase& c = GetParam();
    MakeFloor();
    MakeRig(Vector3(0.0f, 1.001f, 0.0f), 1.526f);
    // Keeps the camera's offset from moving the body, so the measured step belongs to the arm
    // swing.
    rig->MoveCharacterWithCamera = false;
    AddController(rig->gameObject());
    auto* swing = rig->gameObject()->AddComponent<ArmSwingLocomotion>();
    GameObject* facing = GameObject::Create("Facing");
    // Facing yaw 90 makes forward +x, which is why the expected travel lies on x.
    facing->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    swing->ForwardDirection = facing->transform();
    RecordMoveEvents();
    StepFrames(2);

    xr->sim.SetFeature(xr->left, CommonUsages::trigger, c.triggers ? 1.0f : 0.0f);
    xr->sim.SetFeature(xr->right, CommonUsages::trigger, c.triggers ? 1.0f : 0.0f);
    // One hand moves up and the other backwards, neither along the walking direction, so only the
    // sizes of the velocities can count: 0.5 + 0.5 = 1.
    xr->sim.SetVelocity(xr->left, Vector3(0.0f, c.left, 0.0f));
    xr->sim.SetVelocity(xr->right, Vector3(0.0f, 0.0f, -c.right));
    // Two frames let the new input take effect before the single frame that is measured.
    StepFrames(2);
    const Vector3 before = rig->transform()->position();
    StepFrames(1);
    ExpectNear(rig->transform()->position() - before, Vector3(c.perFrameX, 0.0f, 0.0f), 1e-4f);
    EXPECT_TRUE(moves.calls.empty());
}
INSTANTIATE_TEST_SUITE_P(BodyFollow, ArmSwingTest, ::testing::ValuesIn(cArmSwingCases),
                         engine::testing::RowName{});

}  // namespace
}  // namespace Tovek
