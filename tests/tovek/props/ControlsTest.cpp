/*
 * Drives levers, push buttons and sliders in a simulated world and checks what they report. A
 * control is put together from components in code or from scene text, then a hand, a presser or
 * the control's own transform is moved. Frames run so the control can read the new pose, and its
 * percentage, position, events or log lines are compared with worked-out numbers. The lever and
 * button scenes wire events to a VRUtils Log call, so clicks are counted as log messages. The
 * button fixture builds on the lever one, and the table-driven tests run once per row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/ui/Slider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/props/PropsRig.h"
#include "tovek/props/Button.h"
#include "tovek/props/ConstrainLocalPosition.h"
#include "tovek/props/Lever.h"
#include "tovek/props/Slider.h"
#include "tovek/props/SliderLinear.h"
#include "tovek/ui/UITrigger.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

class ControlsTest : public testing::PropsRig {
protected:
    /// A lever at `position` turning about X within a ±45° hinge, held with no hold physics of its own.
    Lever* MakeLever(const Vector3& position, engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::Create("Lever");
        // The object stays inactive until its components are all in place, so none of them starts
        // up while a sibling it works with, such as the body or the hinge, is still absent.
        object->SetActive(false);
        if (parent != nullptr) {
            // Attached without keeping the world pose, so the lever takes on the parent's
            // rotation. The position is written afterwards in world space and so holds wherever
            // the parent stands.
            object->transform()->SetParent(parent, false);
        }
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.3f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* hinge = object->AddComponent<engine::HingeJoint>();
        hinge->useLimits = true;
        hinge->limits.min = -45.0f;
        hinge->limits.max = 45.0f;
        auto* lever = object->AddComponent<Lever>();
        object->AddComponent<Grabbable>()->GrabPhysics = GrabPhysics::None;
        object->SetActive(true);
        return lever;
    }

    // Counts from the start of the test, not since the last call, so a second arrival at the same
    // lever end is expected as 2.
    int Logged(const std::string& text) const { return log.Count(text); }
};

// ---------------------------------------------------------------------------------------------
// Lever

TEST_F(ControlsTest, ALeverPulledToEachEndReportsThroughItsSceneEventsOncePerEnd) {
    // The change event is dynamic, so the lever's own percentage goes into the readout. The two
    // end events pass fixed strings instead, which turns each arrival at an end into a log line
    // that can be counted.
    ASSERT_TRUE(LoadSceneText("Levers", R"({"objects": [
        {"name": "Utils", "components": [{"type": "VRUtils"}]},
        {"name": "Readout", "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 100}}]},
        {"name": "Lever", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.05, 0.05, 0.3]}},
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "HingeJoint", "fields": {"useLimits": true, "limits": {"min": -45, "max": 45}}},
            {"type": "Lever", "fields": {
                "onLeverChange": [{"target": "Readout#Slider", "method": "SetValue", "dynamic": true}],
                "onLeverUp": [{"target": "Utils#VRUtils", "method": "Log", "string": "lever on"}],
                "onLeverDown": [{"target": "Utils#VRUtils", "method": "Log", "string": "lever off"}]}},
            {"type": "Grabbable", "fields": {"GrabPhysics": 2}}
        ]}
    ]})"));
    auto* readout = GameObject::Find("Readout")->GetComponent<engine::Slider>();
    auto* lever = GameObject::Find("Lever")->GetComponent<Lever>();
    Grabbable* item = lever->GetComponent<Grabbable>();
    // Grabbed where the lever points, then moved 45° down and up about the pivot.
    Grabber* hand = StaleHand({0, 1, 0.3f});
    Frames(2);
    // The scene gives the readout no value, so the 50 has to come from the lever reporting its
    // middle position before any hand touches it.
    EXPECT_NEAR(readout->value(), 50.0f, 1e-3f);
    hand->GrabGrabbable(item);
    Frames(1);  // the first held step takes the offset between lever and hand

    // The hand is 0.3 in front of the pivot, so a height of -0.3 gives atan(0.3 / 0.3) = 45° one
    // way and 0.3 gives 45° the other way. The 40 frames let the lever catch up with the hand.
    auto moveHand = [&](float y) {
        hand->transform()->SetPosition({0, 1 + y, 0.3f});
        Frames(40);
    };
    moveHand(-0.3f);
    // The angle is rounded to whole degrees over a 90° range, so one degree is worth 100 / 90 =
    // 1.11 points. A tolerance of 1.2 lets the lever rest one degree short, at 44° or 98.89, but
    // not two.
    EXPECT_NEAR(readout->value(), 100.0f, 1.2f);
    EXPECT_EQ(Logged("lever on"), 1);
    moveHand(0.3f);
    EXPECT_NEAR(readout->value(), 0.0f, 1.2f);
    EXPECT_EQ(Logged("lever off"), 1);
    // Stopping in the middle reports neither end. Going back to the first end from there is a new
    // arrival, so only that end's count rises.
    moveHand(0.0f);
    moveHand(-0.3f);
    EXPECT_EQ(Logged("lever on"), 2);
    EXPECT_EQ(Logged("lever off"), 1);
    EXPECT_TRUE(lever->SwitchedOn());
}

// One lever angle in degrees, with the percentage and switch state it must give. A row that leaves
// out the last member expects the switch to be off.
struct LeverAngleCase {
    const char* name;
    float angle;
    float percentage;
    bool on;
};
// The percentage is (angle + 45) / 90 * 100. 44.5 rounds to the even 44 and gives 89 / 90 =
// 98.888, where rounding up would give 100. 43 gives 97.777 and is on, while 42 gives 96.666 and
// is off, so the switch point is pinned between these two rows.
const LeverAngleCase cLeverAngleCases[] = {
    {.name = "44.5 rounds to 44", .angle = 44.5f, .percentage = 98.888f, .on = true},
    {.name = "43", .angle = 43.0f, .percentage = 97.777f, .on = true},
    {.name = "42", .angle = 42.0f, .percentage = 96.666f},
    {.name = "0", .angle = 0.0f, .percentage = 50.0f},
};
using LeverAngleTest = engine::testing::TableTest<ControlsTest, LeverAngleCase>;

TEST_P(LeverAngleTest, LeverPercentageRoundsTheAngleHalvesToEvenBeforeTheSwitchTest) {
    const LeverAngleCase& c = GetParam();
    Lever* lever = MakeLever({0, 1, 0});
    Frames(1);
    // Written straight to the transform, so no hand or grab offset has a part in the angle being
    // tested.
    lever->transform()->SetLocalEulerAngles({c.angle, 0, 0});
    world->Step(0.0f);  // a frame without a physics step: the angle stays as set
    EXPECT_NEAR(lever->LeverPercentage, c.percentage, 1e-2f);
    EXPECT_EQ(lever->SwitchedOn(), c.on);
}
INSTANTIATE_TEST_SUITE_P(Controls, LeverAngleTest, ::testing::ValuesIn(cLeverAngleCases),
                         engine::testing::RowName{});

// The percentage divides by the size of the range, so an empty range needs its own answer. Two
// kinds are covered: hinge limits of 0 to 0, and a linear limit of 0. The checks compare exactly,
// and since NaN equals nothing, a NaN would fail them.
TEST_F(ControlsTest, AJointWithAnEmptyRangeReadsZeroInsteadOfNaN) {
    Lever* hinged = MakeLever({0, 1, 0});
    hinged->GetComponent<engine::HingeJoint>()->limits = {0.0f, 0.0f};
    GameObject* slid = GameObject::Create("Slid");
    slid->AddComponent<engine::Rigidbody>()->useGravity = false;
    slid->AddComponent<engine::ConfigurableJoint>();  // linear limit 0
    // This lever has no hinge to take limits from, so it must read 0 even after it is turned to
    // 10° below.
    auto* lever = slid->AddComponent<Lever>();
    auto* slider = slid->AddComponent<Slider>();
    Frames(2);
    lever->transform()->SetLocalEulerAngles({10, 0, 0});
    Frames(1);
    EXPECT_EQ(hinged->LeverPercentage, 0.0f);
    EXPECT_EQ(lever->LeverPercentage, 0.0f);
    EXPECT_EQ(slider->SlidePercentage(), 0.0f);
}

TEST_F(ControlsTest, AHeldLeverUnderARotatedParentTurnsOnlyAboutItsOwnAxis) {
    GameObject* base = GameObject::Create("Base");
    // The base is turned about two axes, so a lever that worked in world axes would show the error
    // as a local y or z angle.
    base->transform()->SetPositionAndRotation({0, 1, 0}, engine::Quaternion::Euler(0, 90, 30));
    Lever* lever = MakeLever({0, 1, 0}, base->transform());
    lever->GetComponent<engine::HingeJoint>()->useLimits = false;
    // With the hinge gone no joint holds the axis, so the y and z checks below rest on the lever's
    // own way of turning. The immediate form removes the joint before the next frame runs.
    engine::DestroyImmediate(lever->GetComponent<engine::HingeJoint>());
    Frames(1);
    // Grabbed off the lever's line, so there is an offset to keep between lever and hand.
    Grabber* hand = StaleHand(lever->transform()->TransformPoint({0, 0.1f, 0.3f}));
    hand->GrabGrabbable(lever->GetComponent<Grabbable>());
    Frames(1);
    // Seen from the pivot, the hand goes from atan(0.1 / 0.3) = 18° above the lever's line to
    // atan(0.2 / 0.3) = 34° below it, about 52° in all. The point is worked out once, from the
    // lever's present pose, so it stays put while the lever turns towards it.
    hand->transform()->SetPosition(lever->transform()->TransformPoint({0, -0.2f, 0.3f}));
    Frames(40);
    const Vector3 local = lever->transform()->localEulerAngles();
    EXPECT_GT(local.x, 20.0f);
    // A turn of -0.1° may read as 359.9. The remainder maps it back to -0.1, so a tiny negative
    // angle still counts as near 0.
    EXPECT_NEAR(std::remainder(local.y, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(std::remainder(local.z, 360.0f), 0.0f, 0.5f);
}

TEST_F(ControlsTest, ALeverThatDropsOnActivationLetsGoWithoutAThrow) {
    Lever* lever = MakeLever({0, 1, 0});
    lever->DropLeverOnActivation = true;
    Grabber* hand = StaleHand({0, 1, 0.3f});
    Grabbable* item = lever->GetComponent<Grabbable>();
    hand->GrabGrabbable(item);
    Frames(1);
    // 0.3 down at 0.3 out is the 45° end, where the lever switches on. The test never releases the
    // item itself, so the empty hand afterwards is the lever's doing.
    hand->transform()->SetPosition({0, 0.7f, 0.3f});
    Frames(40);
    EXPECT_TRUE(lever->SwitchedOn());
    EXPECT_FALSE(item->BeingHeld);
    EXPECT_FALSE(hand->HoldingItem());
    ExpectNear(lever->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero, 1e-3f);
}

TEST_F(ControlsTest, ALeverIgnoresAnAngleThatIsNotANumber) {
    Lever* lever = MakeLever({0, 1, 0});
    Frames(1);
    lever->SetLeverAngle(30.0f);
    lever->SetLeverAngle(std::nanf(""));
    // The second bad value shows that the message is logged once and not per call. The 30° set
    // before has to survive both.
    lever->SetLeverAngle(std::nanf(""));
    EXPECT_NEAR(lever->transform()->localEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_EQ(log.CountContaining("Lever ignores an angle that is not a number"), 1);
}

// ---------------------------------------------------------------------------------------------
// Button

class ButtonTest : public ControlsTest {
protected:
    // The panel is at 0.5 and the button at 0.55 within it, so it rests at world height 1.05 and
    // is pushed down to 0.75, local 0.25. The trigger is 0.6 tall, 0.3 each way from its centre,
    // so at the bottom it still reaches up to 1.05. A presser waiting at that height therefore
    // stays in touch; a shorter box would lose it on the way down.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(LoadSceneText("Buttons", R"({"objects": [
            {"name": "Utils", "components": [{"type": "VRUtils"}]},
            {"name": "Panel", "position": [0, 0.5, 0], "children": [
                {"name": "Press", "position": [0, 0.55, 0], "components": [
                    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.6, 0.1]}},
                    {"type": "Rigidbody", "fields": {"useGravity": false}},
                    {"type": "SpringJoint"},
                    {"type": "Tovek.Button", "fields": {"AllowPhysicsForces": false,
                        "onButtonDown": [{"target": "Utils#VRUtils", "method": "Log", "string": "down"}],
                        "onButtonUp": [{"target": "Utils#VRUtils", "method": "Log", "string": "up"}]}}
                ]},
                {"name": "Menu", "components": [{"type": "Button"}]}
            ]}
        ]})"));
        // The scene text writes this one with its namespace, which tells it apart from the plain
        // Button on Menu.
        press = GameObject::Find("Press")->GetComponent<Button>();
        ASSERT_NE(press, nullptr);
        Frames(1);
    }

    /// A kinematic 1 cm sphere at the button.
    GameObject* Fingertip() {
        GameObject* tip = GameObject::Create("Fingertip");
        tip->transform()->SetPosition({0, 1.05f, 0});
        // Kinematic, so contact with the button cannot push the tip away. It carries no UITrigger
        // yet; tests that want it to press add one.
        tip->AddComponent<engine::Rigidbody>()->isKinematic = true;
        tip->AddComponent<engine::SphereCollider>()->radius = 0.01f;
        return tip;
    }

    // Points into the scene that SetUp loads; the fixture does not own it.
    Button* press = nullptr;
};

// Who comes to the button and whether it must go down. Members left out of a row are false, so the
// empty hand is the row with neither of the first two flags. The holding flag is read only when
// the presser is not a fingertip.
struct PresserCase {
    const char* what;
    bool fingertip;
    bool holding;
    bool presses;
};
const PresserCase cPresserCases[] = {
    {.what = "fingertip marker", .fingertip = true, .presses = true},
    {.what = "empty hand", .presses = true},
    {.what = "hand holding an item", .holding = true},
};
using PresserTest = engine::testing::TableTest<ButtonTest, PresserCase>;

TEST_P(PresserTest, EmptyHandsAndFingertipsPressButAHandHoldingAnItemDoesNot) {
    const PresserCase& c = GetParam();
    GameObject* presser = nullptr;
    if (c.fingertip) {
        presser = Fingertip();
        presser->AddComponent<UITrigger>();
    } else {
        // Made away from the button, given its item there, then brought in.
        Grabber* hand = StaleHand({1, 1, 0});
        presser = hand->gameObject();
        if (c.holding) {
            Grabbable* gun = testing::GrabRig::MakeBox("Gun", {1, 1, 0});
            gun->GrabPhysics = GrabPhysics::None;
            hand->GrabGrabbable(gun);
        }
        presser->transform()->SetPosition({0, 1.05f, 0});
    }
    Frames(30);
    EXPECT_EQ(press->IsPushed(), c.presses);
    EXPECT_EQ(Logged("down"), c.presses ? 1 : 0);
    EXPECT_NEAR(press->transform()->localPosition().y, c.presses ? 0.25f : 0.55f, 1e-3f);
    // The presser vanishes while it is inside the trigger, and the button still has to come back
    // up. In the row that never pressed, neither click may appear at all.
    engine::DestroyImmediate(presser);
    Frames(40);
    EXPECT_EQ(Logged("up"), c.presses ? 1 : 0);
    EXPECT_NEAR(press->transform()->localPosition().y, 0.55f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Button, PresserTest, ::testing::ValuesIn(cPresserCases), engine::testing::RowName{});

TEST_F(ButtonTest, APressClicksDownOnceNearTheBottomAndUpOnlyBackNearTheTop) {
    GameObject* tip = Fingertip();
    tip->AddComponent<UITrigger>();
    auto* spring = press->GetComponent<engine::SpringJoint>();
    bool sawDownBeforeBottom = false;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float y = press->transform()->localPosition().y;
        // Looked at after every frame, because the final count cannot tell when the click came.
        // The bottom is 0.25, so a click with the button still at 0.30 would be 0.05 too early.
        if (Logged("down") > 0 && y - 0.25f > 0.01f) {
            sawDownBeforeBottom = true;
        }
    }
    EXPECT_FALSE(sawDownBeforeBottom);
    EXPECT_EQ(Logged("down"), 1) << "held down: no further clicks";
    // The spring stays at zero strength under the finger, so it does not work against the press.
    EXPECT_EQ(spring->spring, 0.0f);

    // Deactivated inside the trigger (no exit is reported): the button lets go all the same.
    tip->SetActive(false);
    bool sawUpBeforeTop = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = press->transform()->localPosition().y;
        // The same check at the other end: the rest height is 0.55, so an up click at 0.50 would
        // come too early.
        if (Logged("up") > 0 && 0.55f - y > 0.01f) {
            sawUpBeforeTop = true;
        }
    }
    EXPECT_FALSE(sawUpBeforeTop);
    EXPECT_EQ(Logged("up"), 1);
    EXPECT_EQ(Logged("down"), 1);
}

TEST_F(ButtonTest, WithPhysicsForcesTheSpringIsOnWhileNothingPushes) {
    press->AllowPhysicsForces = true;
    auto* spring = press->GetComponent<engine::SpringJoint>();
    // The scene loads the button with physics forces off, so after the flag changes it needs a
    // frame to write the new spring strength.
    Frames(1);
    EXPECT_EQ(spring->spring, 1500.0f);
    GameObject* tip = Fingertip();
    tip->AddComponent<UITrigger>();
    Frames(2);
    EXPECT_EQ(spring->spring, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Sliders

TEST_F(ControlsTest, SliderPercentageAlongItsLimitReportsOnlyChanges) {
    GameObject* object = GameObject::Create("Slide");
    // Kinematic, so the object stays exactly where each row puts it.
    object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    object->AddComponent<engine::ConfigurableJoint>()->linearLimit.limit = 0.15f;
    auto* slider = object->AddComponent<Slider>();
    int changes = 0;
    // Lies outside 0 to 100, so a listener that was never called cannot match a row by chance.
    float reported = -1.0f;
    slider->onSliderChange.AddListener([&](float value) {
        ++changes;
        reported = value;
    });
    struct Case {
        float x;
        float percentage;
    };
    // The percentage is (x + 0.15) / 0.3 * 100, so 0.075 gives 0.225 / 0.3 = 75. Neighbouring rows
    // must differ, since an unchanged percentage is not reported.
    const Case cases[] = {{.x = 0.0f, .percentage = 50.0f},
                          {.x = 0.15f, .percentage = 100.0f},
                          {.x = -0.15f, .percentage = 0.0f},
                          {.x = 0.075f, .percentage = 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        object->transform()->SetLocalPosition({c.x, 0, 0});
        const int before = changes;
        // Three frames at one position may bring only one report. The first row counts as well,
        // although the object has not moved, because the first reading is itself news.
        Frames(3);
        EXPECT_EQ(slider->SlidePercentage(), c.percentage);
        EXPECT_EQ(reported, c.percentage);
        EXPECT_EQ(changes, before + 1);
    }
}

TEST_F(ControlsTest, ASliderDraggedByHandReportsItsPercentageUpToItsLimit) {
    GameObject* object = GameObject::Create("Slide");
    object->SetActive(false);
    object->transform()->SetPosition({0, 1, 0});
    object->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* joint = object->AddComponent<engine::ConfigurableJoint>();
    // Only x is free, so the hand can neither lift nor turn the slider. The limit counts both ways
    // from the middle, which makes the whole travel 0.3.
    joint->xMotion = engine::ConfigurableJointMotion::Limited;
    joint->yMotion = engine::ConfigurableJointMotion::Locked;
    joint->zMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularXMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularYMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularZMotion = engine::ConfigurableJointMotion::Locked;
    joint->linearLimit.limit = 0.15f;
    auto* slider = object->AddComponent<Slider>();
    Grabbable* item = object->AddComponent<Grabbable>();
    object->SetActive(true);
    Grabber* hand = StaleHand({0, 1, 0});
    hand->GrabGrabbable(item);
    hand->transform()->SetPosition({0.075f, 1, 0});
    Frames(40);
    // Two points of 100 are 0.006 of the 0.3 travel, which is the lag allowed between slider and
    // hand.
    EXPECT_NEAR(slider->SlidePercentage(), 75.0f, 2.0f);
    hand->transform()->SetPosition({0.4f, 1, 0});
    Frames(40);
    // The joint's limit stops it short of the hand (its stop gives a little under the pull).
    EXPECT_GE(slider->SlidePercentage(), 90.0f);
    EXPECT_LE(slider->SlidePercentage(), 100.0f);
}

struct LinearSliderCase {
    const char* name;
    GrabPhysics physics;
};
const LinearSliderCase cLinearSliderCases[] = {
    {.name = "no hold physics", .physics = GrabPhysics::None},
    {.name = "kinematic", .physics = GrabPhysics::Kinematic},
};
using LinearSliderTest = engine::testing::TableTest<ControlsTest, LinearSliderCase>;

TEST_P(LinearSliderTest, ALinearSliderFollowsTheHandOnlyForItemsWithoutHoldPhysics) {
    const GrabPhysics physics = GetParam().physics;
    GameObject* track = GameObject::Create("Track");
    track->transform()->SetPosition({0, 1, 0});
    GameObject* object = GameObject::Create("Knob");
    object->SetActive(false);
    // The track is not rotated and stands where the hand starts, so the hand's offset from that
    // point reads directly as the knob's local position.
    object->transform()->SetParent(track->transform(), false);
    object->AddComponent<engine::BoxCollider>()->size = {0.02f, 0.02f, 0.02f};
    object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* slide = object->AddComponent<SliderLinear>();
    slide->MinLocalZ = -0.1f;
    slide->MaxLocalZ = 0.0f;
    Grabbable* item = object->AddComponent<Grabbable>();
    item->GrabPhysics = physics;
    item->GrabMechanic = GrabMechanic::Precise;
    object->SetActive(true);
    Grabber* hand = StaleHand({0, 1, 0});
    Frames(1);
    hand->GrabGrabbable(item);
    // The hand also strays off the track in x and y. For an item without hold physics only the z
    // of -0.06 may reach the knob, and it lies within the range of -0.1 to 0.
    hand->transform()->SetPosition({0.05f, 1.02f, -0.06f});
    Frames(20);
    if (physics == GrabPhysics::None) {
        ExpectNear(object->transform()->localPosition(), {0, 0, -0.06f}, 1e-3f);
        // Far past the end of the track, so the knob has to stop at its minimum of -0.1.
        hand->transform()->SetPosition({0, 1, -0.5f});
        Frames(20);
        ExpectNear(object->transform()->localPosition(), {0, 0, -0.1f}, 1e-4f);
        hand->TryRelease();
        Frames(20);
        // No return at speed 0.
        ExpectNear(object->transform()->localPosition(), {0, 0, -0.1f}, 1e-4f);
    } else {
        // Its own hold carries it with the hand, off the track.
        EXPECT_NEAR(object->transform()->localPosition().x, 0.05f, 1e-3f);
    }
}
INSTANTIATE_TEST_SUITE_P(Controls, LinearSliderTest, ::testing::ValuesIn(cLinearSliderCases),
                         engine::testing::RowName{});

TEST_F(ControlsTest, ConstrainLocalPositionClampsOnlyTheChosenAxes) {
    GameObject* object = GameObject::Create("Clamped");
    auto* constrain = object->AddComponent<ConstrainLocalPosition>();
    constrain->ConstrainLocalX = true;
    constrain->LocalXMin = -0.2f;
    constrain->LocalXMax = 0.2f;
    // No limits are set for z, so the expected -1 is the component's default minimum. x is cut
    // from 0.5 to 0.2, and y keeps its 7 because that axis is not chosen.
    constrain->ConstrainLocalZ = true;
    object->transform()->SetLocalPosition({0.5f, 7, -3});
    Frames(1);
    ExpectNear(object->transform()->localPosition(), {0.2f, 7, -1});
}

}  // namespace
}  // namespace Tovek
