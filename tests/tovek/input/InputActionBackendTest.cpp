/*
 * Checks the bridge when input arrives through input actions, and how it treats its own actions,
 * an optional action set and the R key. Simulated controller features drive the bridge's actions,
 * which fill the same public fields as the XR input back end but by slightly different rules. The
 * bridge rebuilds its own actions on enable, whereas the assigned set is switched on and off with
 * the component. The R key test uses the XR input back end and a simulated keyboard.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRRuntime.h"
#include "tests/tovek/input/BridgeFixture.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {
namespace {

using engine::CommonUsages;
using engine::GameObject;
using engine::KeyCode;
using engine::TrackingOriginModeFlags;
using engine::Vector2;
using engine::XRCharacteristics;

class InputActionBackendTest : public testing::BridgeFixture {
protected:
    // Looks the state up in the current world on every call, so no reference is kept beyond that
    // world.
    engine::DesktopInputState& desktop() { return world->GetSystem<engine::InputSystem>().desktop(); }
};

TEST_F(InputActionBackendTest, ActionsFeedTheFieldsWithoutClampOrSwap) {
    rig.sim.Reconfigure(rig.right,
                        {"Knuckles Right", "Valve", engine::testing::XrRig::Hand(XRCharacteristics::Right)});
    auto* bridge = MakeBridge(InputBackend::ZelvanInput);
    rig.sim.SetFeature(rig.left, CommonUsages::grip, 1.2f);
    // Rounding to thousandths still applies on this path, so 0.0035 is stored as 0.004 even though
    // the grip of 1.2 is not clamped.
    rig.sim.SetFeature(rig.right, CommonUsages::trigger, 0.0035f);
    rig.sim.SetFeature(rig.right, CommonUsages::primary2DAxis, Vector2(0.0005f, -0.5f));
    rig.sim.SetFeature(rig.right, CommonUsages::secondary2DAxis, Vector2(0.25f, 0.75f));
    rig.sim.SetFeature(rig.left, CommonUsages::secondaryButton, true);
    rig.sim.SetFeature(rig.left, CommonUsages::indexTouch, 0.3f);
    rig.sim.SetFeature(rig.right, CommonUsages::primary2DAxisClick, true);
    StepFrames(1);
    EXPECT_TRUE(bridge->SupportsBothTouchPadAndJoystick);
    EXPECT_EQ(bridge->LeftGrip, 1.2f);  // not clamped
    EXPECT_TRUE(bridge->LeftGripDown);
    EXPECT_EQ(bridge->RightTrigger, 0.004f);
    // Primary is always the stick here, and no dead zone applies.
    EXPECT_EQ(bridge->RightThumbstickAxis, Vector2(0.0005f, -0.5f));
    EXPECT_EQ(bridge->RightTouchPadAxis, Vector2(0.25f, 0.75f));
    EXPECT_TRUE(bridge->YButton && bridge->YButtonDown);
    EXPECT_TRUE(bridge->LeftTriggerNear);
    EXPECT_TRUE(bridge->RightThumbstick && bridge->RightThumbstickDown);

    rig.sim.SetFeature(rig.left, CommonUsages::secondaryButton, false);
    rig.sim.SetFeature(rig.right, CommonUsages::trigger, 0.6f);
    // The bridge must see 0.6 for a frame first. A release needs a previous value above the
    // threshold, so going from 0.0035 straight to 0.1 would report nothing.
    StepFrames(1);
    rig.sim.SetFeature(rig.right, CommonUsages::trigger, 0.1f);
    StepFrames(1);
    EXPECT_TRUE(bridge->RightTriggerUp);
    EXPECT_FALSE(bridge->YButton || bridge->YButtonDown);
    EXPECT_FALSE(bridge->RightThumbstickDown);
}

TEST_F(InputActionBackendTest, EachEnableReplacesTheActionSet) {
    auto* bridge = MakeBridge(InputBackend::ZelvanInput);
    // The count must stay at 22. If enabling appended to the old list, these five cycles alone
    // would add 110 actions.
    for (int cycle = 0; cycle < 5; ++cycle) {
        bridge->SetEnabled(false);
        bridge->SetEnabled(true);
    }
    const auto actions = bridge->CreatedActions();
    ASSERT_EQ(actions.size(), 22u);
    EXPECT_EQ(actions.front()->name(), "leftGrip");
    EXPECT_EQ(actions.back()->name(), "backButton");
    for (const auto& action : actions) {
        EXPECT_TRUE(action->enabled()) << action->name();
    }
    // Shows that the rebuilt actions are live and still reach the fields, not just that the list
    // has the right size.
    rig.sim.SetFeature(rig.right, CommonUsages::primaryButton, true);
    StepFrames(1);
    EXPECT_TRUE(bridge->AButtonDown);
}

TEST_F(InputActionBackendTest, ActionSetFollowsTheComponentAndIsOptional) {
    // With no action set assigned, disabling and enabling must pass without touching one.
    auto* bare = MakeBridge(InputBackend::XRInput);
    bare->SetEnabled(false);
    bare->SetEnabled(true);
    // Removed at once, because a second bridge made while this one exists would remove itself.
    engine::DestroyImmediate(bare->gameObject());

    auto asset = std::make_unique<engine::InputActionAsset>();
    // Two separate maps are used to show that the whole set is switched, not just its first map.
    engine::InputAction& jump =
        asset->AddActionMap("Extra").AddAction("Jump", engine::InputActionType::Button);
    engine::InputAction& look = asset->AddActionMap("Look").AddAction("Look");
    GameObject* object = GameObject::Create("Rig");
    // Kept inactive until the set is assigned, so that the first enable already finds it.
    object->SetActive(false);
    auto* bridge = object->AddComponent<InputBridge>();
    bridge->actionSet = asset.get();
    object->SetActive(true);
    EXPECT_TRUE(jump.enabled() && look.enabled());
    bridge->SetEnabled(false);
    EXPECT_FALSE(jump.enabled() || look.enabled());
    // The bridge's own actions are not touched by disabling.
    EXPECT_TRUE(bridge->CreatedActions().front()->enabled());
}

TEST_F(InputActionBackendTest, RKeyRequestsTheOriginUntilOneIsApplied) {
    StepFrames(1);
    auto* bridge = MakeBridge(InputBackend::XRInput);
    StepFrames(2);
    // The request made at creation failed, which leaves the origin unapplied and the key useful.
    EXPECT_EQ(log.Count("No subsystems detected. Unable to set Tracking Origin to Floor"), 1);

    rig.sim.AddInputSubsystem({});
    StepFrames(1);
    desktop().SetKey(KeyCode::R, true);
    // Two frames cover the key press and the routine's one-frame wait.
    StepFrames(2);
    desktop().SetKey(KeyCode::R, false);
    EXPECT_EQ(engine::XRInputSubsystem(0).GetTrackingOriginMode(), TrackingOriginModeFlags::Floor);

    // Moves the runtime away from Floor by hand, so that a second application would be visible.
    ASSERT_TRUE(engine::XRInputSubsystem(0).TrySetTrackingOriginMode(TrackingOriginModeFlags::Device));
    // A frame with the key up makes the next SetKey a new press.
    StepFrames(1);
    desktop().SetKey(KeyCode::R, true);
    StepFrames(3);
    EXPECT_EQ(engine::XRInputSubsystem(0).GetTrackingOriginMode(), TrackingOriginModeFlags::Device);
    static_cast<void>(bridge);
}

}  // namespace
}  // namespace Tovek
