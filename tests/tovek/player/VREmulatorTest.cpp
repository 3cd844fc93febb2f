/*
 * Plays without a headset: simulated keys and mouse buttons go through input actions into a
 * VREmulator, which turns and lifts the rig, places the hands and writes the controller values
 * that grabbing reads. SetUp builds the rig, both hands and the action set, and each test steps
 * two frames before its first input so that the emulator has started. Walking takes a separate
 * way: the move action is given to SmoothLocomotion, whose component stays disabled and is driven
 * by the emulator. The last test connects a headset midway and checks that the emulator gives back
 * what it changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionReference.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/Application.h"
#include "tests/support/XrRig.h"
#include "tests/tovek/player/PlayerRig.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/VREmulator.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::InputActionReference;
using engine::KeyCode;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

/// A rig without a headset, its controller anchors in the tracking space with grabbing hands, and
/// an emulator whose actions are bound to keys and mouse buttons.
class VREmulatorTest : public testing::PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeFloor();
        // Eye height 0 stands for a headset that reports nothing, so the camera's height comes
        // from the lift alone.
        MakeRig(Vector3(0.0f, 1.001f, 0.0f), 0.0f);
        AddController(rig->gameObject());
        locomotion = rig->gameObject()->AddComponent<SmoothLocomotion>();
        locomotion->SetEnabled(false);  // driven by the emulator
        teleport = rig->gameObject()->AddComponent<PlayerTeleport>();
        leftAnchor = MakeAnchor("LeftControllerAnchor", ControllerHand::Left);
        rightAnchor = MakeAnchor("RightControllerAnchor", ControllerHand::Right);

        actions = std::make_unique<engine::InputActionAsset>();
        auto& map = actions->AddActionMap("Emulator");
        map.AddAction("Move", engine::InputActionType::Value)
            .AddCompositeBinding("2DVector")
            .With("up", "<Keyboard>/w")
            .With("down", "<Keyboard>/s")
            .With("left", "<Keyboard>/a")
            .With("right", "<Keyboard>/d");
        map.AddAction("Lock", engine::InputActionType::Button).AddBinding("<Mouse>/rightButton");
        map.AddAction("Up", engine::InputActionType::Button).AddBinding("<Keyboard>/e");
        map.AddAction("Down", engine::InputActionType::Button).AddBinding("<Keyboard>/q");
        map.AddAction("RightGrip", engine::InputActionType::Value).AddBinding("<Keyboard>/g");
        map.AddAction("LeftTrigger", engine::InputActionType::Value).AddBinding("<Keyboard>/t");
        // The references look their actions up by path, so the actions have to be in the asset
        // first.
        move = Reference("Emulator/Move");
        lock = Reference("Emulator/Lock");
        up = Reference("Emulator/Up");
        down = Reference("Emulator/Down");
        rightGrip = Reference("Emulator/RightGrip");
        leftTrigger = Reference("Emulator/LeftTrigger");
        locomotion->MoveAction = move.get();

        emulator = GameObject::Create("Emulator")->AddComponent<VREmulator>();
        emulator->EditorOnly = false;
        emulator->EmulatorActionSet = actions.get();
        emulator->LockCameraAction = lock.get();
        emulator->PlayerUpAction = up.get();
        emulator->PlayerDownAction = down.get();
        emulator->RightGripAction = rightGrip.get();
        emulator->LeftTriggerAction = leftTrigger.get();
        emulator->SetEnabled(false);
        emulator->SetEnabled(true);  // enables the action set now that it is assigned
    }

    // Builds a hand that can grab: the trigger sphere of 0.1 m finds items in reach,
    // GrabbablesInTrigger keeps track of them and the Grabber holds one for its side.
    Transform* MakeAnchor(const char* name, ControllerHand side) {
        GameObject* anchor = GameObject::Create(name);
        // Keeps the local pose, so the anchor starts at the tracking space's origin, the place it
        // must return to when a headset appears.
        anchor->transform()->SetParent(trackingSpace, false);
        // Kinematic, so gravity and contacts can't pull the hand away from where the emulator puts
        // it.
        anchor->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* reach = anchor->AddComponent<engine::SphereCollider>();
        reach->isTrigger = true;
        reach->radius = 0.1f;
        anchor->AddComponent<GrabbablesInTrigger>();
        anchor->AddComponent<Grabber>()->HandSide = side;
        return anchor->transform();
    }

    std::unique_ptr<InputActionReference> Reference(const char* path) {
        return InputActionReference::Create(*actions, path);
    }

    // Fetched from the current world on each call, so the state is never that of a world already
    // replaced.
    engine::DesktopInputState& Desktop() { return world->GetSystem<engine::InputSystem>().desktop(); }
    void Key(KeyCode key, bool pressed) { Desktop().SetKey(key, pressed); }

    VREmulator* emulator = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    PlayerTeleport* teleport = nullptr;
    Transform* leftAnchor = nullptr;
    Transform* rightAnchor = nullptr;
    std::unique_ptr<engine::InputActionAsset> actions;
    // The fixture owns the references and the asset; the emulator and the locomotion get plain
    // pointers to them.
    std::unique_ptr<InputActionReference> move, lock, up, down, rightGrip, leftTrigger;
};

// Mouse movement counts 0.1 degrees per unit while the right button is held. Sideways it turns the
// whole rig, 100 units giving 10 degrees; up and down it tilts just the camera rig.
TEST_F(VREmulatorTest, LookingUpClampsThePitchAndSidewaysTurnsTheRig) {
    StepFrames(2);
    Desktop().SetMouseButton(1, true);  // holds the look lock
    StepFrames(1);
    Desktop().MoveMouse(Vector2(100.0f, 1000.0f));
    StepFrames(1);
    // 1000 x 0.1 degrees would be 100; the pitch stops at 90, looking straight up.
    ExpectNear(cameraRig->forward(), Vector3::up, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, rig->transform()->forward(), Vector3::up), 10.0f,
                1e-3f);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);

    Desktop().SetMouseButton(1, false);
    StepFrames(1);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());
}

// The lift changes by 1 m per second. Ten seconds up from 1.65 would reach 11.65 but stop at 5,
// and one second down from there gives 4, so the time spent at the limit isn't stored up.
TEST_F(VREmulatorTest, LiftStopsAtTheHighestHeight) {
    StepFrames(2);
    EXPECT_FLOAT_EQ(rig->ElevateCameraHeight, 1.65f);
    Key(KeyCode::E, true);
    StepFrames(500);  // 10 s
    EXPECT_FLOAT_EQ(rig->ElevateCameraHeight, 5.0f);
    Key(KeyCode::E, false);
    Key(KeyCode::Q, true);
    StepFrames(50);
    EXPECT_NEAR(rig->ElevateCameraHeight, 4.0f, 1e-4f);
}

// The Down and Up flags last one frame each, at the change from 0 to 1 and back, while LeftTrigger
// keeps its value as long as the key is held.
TEST_F(VREmulatorTest, EmulatedTriggerRaisesItsEdgesOncePerChange) {
    InputBridge* input = InputBridge::Instance();
    StepFrames(2);
    Key(KeyCode::T, true);
    StepFrames(1);
    EXPECT_EQ(input->LeftTrigger, 1.0f);
    EXPECT_TRUE(input->LeftTriggerDown);
    // Held: the input layer wrote 0 for the missing controller, yet no second press.
    StepFrames(1);
    EXPECT_FALSE(input->LeftTriggerDown);
    Key(KeyCode::T, false);
    StepFrames(1);
    EXPECT_TRUE(input->LeftTriggerUp);
    StepFrames(1);
    EXPECT_FALSE(input->LeftTriggerUp);
}

TEST_F(VREmulatorTest, WalkLookAndGrabWithKeyboardAndMouseOnly) {
    StepFrames(2);
    // The controller anchors sit in front of the lifted camera.
    ExpectNear(rightAnchor->localPosition(), Vector3(0.2f, -0.2f, 0.5f), 1e-6f);

    Key(KeyCode::W, true);
    // 50 frames of 0.02 s make the second; the tolerance of 0.05 m equals two frames of walking.
    StepFrames(50);
    Key(KeyCode::W, false);
    // 1.25 m/s for a second, straight ahead.
    EXPECT_NEAR(rig->transform()->position().z, 1.25f, 0.05f);

    // Turn 90 degrees right with the mouse and look down 30.
    Desktop().SetMouseButton(1, true);
    StepFrames(1);
    // At 0.1 degrees per unit, 900 gives the 90 degrees to the right and -300 the 30 degrees down.
    Desktop().MoveMouse(Vector2(900.0f, -300.0f));
    StepFrames(1);
    Desktop().SetMouseButton(1, false);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, rig->transform()->forward(), Vector3::up), 90.0f,
                1e-3f);

    // An item where the right hand now is; G grips.
    StepFrames(1);
    GameObject* boxObject = GameObject::Create("Box");
    // Placed at the hand's world position, which has moved with the walk, the turn and the tilt.
    // Gravity is off so that the box waits there until it is gripped.
    boxObject->transform()->SetPosition(rightAnchor->position());
    boxObject->AddComponent<engine::BoxCollider>()->size = Vector3(0.1f, 0.1f, 0.1f);
    boxObject->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* box = boxObject->AddComponent<Grabbable>();
    // The trigger has to notice the box before the grip closes, or there would be nothing in reach
    // to hold.
    StepFrames(2);
    Key(KeyCode::G, true);
    StepFrames(2);
    EXPECT_TRUE(box->BeingHeld);
    EXPECT_EQ(rightAnchor->GetComponent<Grabber>()->HeldGrabbable.Get(), box);
    Key(KeyCode::G, false);
    StepFrames(2);
    EXPECT_FALSE(box->BeingHeld);
}

TEST_F(VREmulatorTest, AHeadsetComingBackRestoresWhatTheEmulatorChanged) {
    auto* preview = GameObject::Create("RightPreview");
    emulator->RightRemoteGrabberPreviewObject = preview;
    // Set before the first frame, so that the emulator finds false, switches it to true and has a
    // value to restore.
    teleport->ForceStraightArrow = false;
    StepFrames(2);
    EXPECT_TRUE(teleport->ForceStraightArrow);
    EXPECT_TRUE(preview->activeSelf());  // the right hand holds nothing
    Key(KeyCode::E, true);
    StepFrames(10);
    Key(KeyCode::E, false);
    EXPECT_GT(rig->ElevateCameraHeight, 1.65f);

    // Connecting the devices in the middle of the test stands for the player putting the headset
    // back on.
    engine::testing::XrRig xr(*world);
    xr.ConnectAll();
    StepFrames(3);
    ASSERT_TRUE(InputBridge::Instance()->HMDActive);
    ExpectNear(rightAnchor->localPosition(), Vector3::zero, 1e-6f);
    // The lift made with E is undone as well: the height is back at 1.65, not at the roughly 1.85
    // reached after ten frames.
    EXPECT_FLOAT_EQ(rig->ElevateCameraHeight, 1.65f);
    EXPECT_FALSE(teleport->ForceStraightArrow);
    EXPECT_FALSE(rig->ElevateCameraIfNoHMDPresent);
    EXPECT_FALSE(preview->activeSelf());

    // With the headset on, the grip keys change nothing.
    Key(KeyCode::G, true);
    StepFrames(1);
    EXPECT_EQ(InputBridge::Instance()->RightGrip, 0.0f);
}

}  // namespace
}  // namespace Tovek
