/*
 * Puts hands on joysticks, a steering wheel and a car's controls, runs simulated frames and checks
 * the angles, percentages, torques and positions that come out. ControlObject builds the grabbable
 * part and FinishControl turns it into a Grabbable; a test then grabs it with a Grabber, moves
 * that hand and calls Frames, because the move reaches the control as frames pass.
 * SteeringWheelTest and VehicleTest extend the shared fixture, and their SetUp has to run the base
 * SetUp before it creates objects. Expected numbers follow from the hand's position, which Aim and
 * OnRim compute from angles in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/props/PropsRig.h"
#include "tovek/props/JoystickControl.h"
#include "tovek/props/JoystickVehicleControl.h"
#include "tovek/props/SteeringWheel.h"
#include "tovek/props/VehicleController.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::ExpectNear;

// Base fixture for the joystick, wheel and vehicle tests. Controls built here have no gravity and
// no grab physics, so a changed angle comes from the hand and the control, not from falling or
// from being pulled along.
class DrivingTest : public testing::PropsRig {
protected:
    /// A grabbable object that moves only by what its control does.
    GameObject* ControlObject(const char* name, const Vector3& position,
                              engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        // Inactive while it is put together, and still inactive on return, so the caller can add
        // the control component and set its fields before FinishControl.
        object->SetActive(false);
        if (parent != nullptr) {
            object->transform()->SetParent(parent, false);
        }
        // Has to come after SetParent: the parent is set without keeping the world pose, so a
        // position set earlier would be taken as local and shift with the parent. `position` is
        // thus a world position with or without a parent.
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {0.04f, 0.04f, 0.04f};
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        return object;
    }

    // Switches the item's own hold off once Finish has returned the Grabbable. With it on, the
    // hold would move the object as well as the control, and the two would compete.
    Grabbable* FinishControl(GameObject* object) {
        Grabbable* item = Finish(object);
        item->GrabPhysics = GrabPhysics::None;
        return item;
    }

    /// Where a stick at `pivot` points when tilted by these local Euler angles (degrees).
    static Vector3 Aim(const Vector3& pivot, float x, float y, float distance = 0.3f) {
        // Turns the forward vector by the tilt and steps `distance` along it. Positive x tilts
        // down and positive y to the right: pivot (0, 1, 0) with x = 30, y = 0 gives (0, 0.85,
        // 0.26).
        return pivot + engine::Quaternion::Euler(x, y, 0) * Vector3::forward * distance;
    }
};

// ---------------------------------------------------------------------------------------------
// Joysticks

TEST_F(DrivingTest, AJoystickPushedToACornerReportsItsTwoAxes) {
    // The stick keeps itself at its parent's origin.
    GameObject* base = GameObject::Create("Base");
    base->transform()->SetPosition({0, 1, 0});
    GameObject* object = ControlObject("Stick", {0, 1, 0}, base->transform());
    auto* stick = object->AddComponent<JoystickControl>();
    Grabbable* item = FinishControl(object);
    // Start values that a stick at rest does not report, so the checks after the first frame also
    // prove that both listeners were called.
    float reportedX = -1, reportedY = -1;
    engine::Vector2 vector{9, 9};
    stick->onJoystickChange.AddListener([&](float x, float y) {
        reportedX = x;
        reportedY = y;
    });
    stick->onJoystickVectorChange.AddListener([&](engine::Vector2 v) { vector = v; });
    Frames(1);
    // At rest both angles are 0, and (0 + 45) / 90 is 50 %, the middle of the range, which the
    // vector form maps to 0.
    EXPECT_FLOAT_EQ(reportedX, 50.0f);
    EXPECT_FLOAT_EQ(reportedY, 50.0f);
    EXPECT_EQ(vector, (engine::Vector2{0, 0}));

    // The hand takes hold straight ahead of the pivot, where the tilt is zero, so the whole later
    // tilt comes from moving it.
    Grabber* hand = StaleHand(Aim({0, 1, 0}, 0, 0));
    hand->GrabGrabbable(item);
    hand->transform()->SetPosition(Aim({0, 1, 0}, 30, -30));
    // Smoothing is left on here, so the stick nears the hand over many frames. The remaining gap
    // is why the angles get a tolerance of a full degree.
    Frames(60);
    // 30° forward: (30 + 45) / 90 = 83.3 %, 0.667; 30° to the left: 16.7 %, -0.667.
    EXPECT_NEAR(stick->angleX, 30.0f, 1.0f);
    EXPECT_NEAR(stick->angleY, -30.0f, 1.0f);
    // The axes cross over: tilt about X (forward and back) feeds percentage Y, and tilt about Y
    // (left and right) feeds percentage X.
    EXPECT_NEAR(reportedY, 83.3f, 1.2f);
    EXPECT_NEAR(reportedX, 16.7f, 1.2f);
    EXPECT_NEAR(vector.y, 0.667f, 0.025f);
    EXPECT_NEAR(vector.x, -0.667f, 0.025f);
    EXPECT_FLOAT_EQ(stick->LeverPercentageX, reportedX);
}

TEST_F(DrivingTest, AJoystickPastItsLimitReportsBeyondAndIsSetBack) {
    GameObject* base = GameObject::Create("Base");
    base->transform()->SetPosition({0, 1, 0});
    GameObject* object = ControlObject("Stick", {0, 1, 0}, base->transform());
    auto* stick = object->AddComponent<JoystickControl>();
    // Without smoothing the stick reaches the hand's direction within one frame, so the single
    // frame after the move is enough to go past the limit.
    stick->UseSmoothLook = false;
    Grabbable* item = FinishControl(object);
    Grabber* hand = StaleHand(Aim({0, 1, 0}, 0, 0));
    Frames(1);
    hand->GrabGrabbable(item);
    hand->transform()->SetPosition(Aim({0, 1, 0}, 0, 60));
    Frames(1);
    // The percentage comes from the angle before it is limited: (60 + 45) / 90 is about 117 %. The
    // vector is clamped to 1, and the stick itself is set back to 45° in the same frame.
    EXPECT_GT(stick->LeverPercentageX, 100.0f);
    EXPECT_FLOAT_EQ(stick->LeverVector.x, 1.0f);
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 45.0f, 1e-3f);
}

// Calls the conversion functions directly, with no stick or frames. Component maps 0..100 % to
// -1..1: 50.025 % is (50.025 - 50) / 50 = 0.0005, which becomes 0 when the dead zone is 0.001.
TEST_F(DrivingTest, JoystickOutputsHaveADeadZoneAndStayFiniteForAnEmptyRange) {
    struct Case {
        float percentage;
        float deadZone;
        float value;
    };
    const Case cases[] = {
        {.percentage = 50.025f, .deadZone = 0.001f, .value = 0.0f},  // 0.0005 is inside the default dead zone
        {.percentage = 50.025f, .deadZone = 0.0f, .value = 0.0005f},  // no dead zone
        {.percentage = 120.0f, .deadZone = 0.001f, .value = 1.0f},    // past the limit: clamped
        {.percentage = 0.0f, .deadZone = 0.001f, .value = -1.0f},
    };
    for (const Case& c : cases) {
        // The tolerance has to stay well below 0.0005, or the rows with and without a dead zone
        // could no longer be told apart.
        EXPECT_NEAR(JoystickOutput::Component(c.percentage, c.deadZone), c.value, 1e-5f) << c.percentage;
    }
    // Both limits are 0, so the range to divide by is 0 as well. The result must be a plain 0, not
    // infinity or NaN.
    EXPECT_EQ(JoystickOutput::Percentage(10.0f, 0.0f, 0.0f), 0.0f);
}

// One row per heading of the vehicle. The expected angles are the same for each row, so only the
// heading is stored.
struct VehicleYawCase {
    const char* name;
    float yaw;
};
const VehicleYawCase cVehicleYawCases[] = {
    {.name = "facing ahead", .yaw = 0.0f},
    {.name = "turned 90 degrees", .yaw = 90.0f},
};
using VehicleYawTest = engine::testing::TableTest<DrivingTest, VehicleYawCase>;

// The stick's angles must be measured in the vehicle's own frame. If they were taken in world
// space, the 90° row would read the heading as part of the tilt.
TEST_P(VehicleYawTest, TheTwoHingeStickReadsTheSameWhicheverWayItsVehicleFaces) {
    const float yaw = GetParam().yaw;
    GameObject* base = GameObject::Create("Vehicle");
    base->transform()->SetPositionAndRotation({0, 1, 0}, engine::Quaternion::Euler(0, yaw, 0));
    GameObject* hingeX = GameObject::Create("HingeX");
    hingeX->transform()->SetParent(base->transform(), false);
    GameObject* hingeY = GameObject::Create("HingeY");
    hingeY->transform()->SetParent(base->transform(), false);
    // The handle has no parent here, so its place in front of the vehicle is worked out in world
    // space: at a yaw of 90° it lies at (0.3, 1, 0).
    GameObject* handle = ControlObject("Handle", base->transform()->TransformPoint({0, 0, 0.3f}));
    Grabbable* item = FinishControl(handle);
    // The control sits on the vehicle base and watches the handle through JoystickGrabbable,
    // unlike JoystickControl, which sits on the grabbed object itself. Its references are filled
    // in before the first frame runs.
    auto* stick = base->AddComponent<JoystickVehicleControl>();
    stick->JoystickGrabbable = item;
    stick->HingeXTransform = hingeX->transform();
    stick->HingeYTransform = hingeY->transform();
    stick->UseSmoothLook = false;
    Grabber* hand = StaleHand(base->transform()->TransformPoint({0, 0, 0.3f}));
    hand->GrabGrabbable(item);
    // 20° down and 25° to the right in front of the vehicle.
    hand->transform()->SetPosition(base->transform()->TransformPoint(Aim({0, 0, 0}, 20, 25)));
    Frames(2);
    EXPECT_NEAR(stick->angleX, 20.0f, 0.5f);
    EXPECT_NEAR(stick->angleY, 25.0f, 0.5f);
    // 72.2 %. The tolerance matches that of the angle: 0.5° out of 90° is about 0.56 %.
    EXPECT_NEAR(stick->LeverPercentageY, (20.0f + 45.0f) / 90.0f * 100.0f, 0.6f);

    hand->TryRelease();
    // The return to rest is gradual even with UseSmoothLook off, so it gets 200 frames, which are
    // 4 s at 0.02 s each.
    Frames(200);
    EXPECT_NEAR(stick->angleX, 0.0f, 0.05f) << "eased back to rest";
}
INSTANTIATE_TEST_SUITE_P(Driving, VehicleYawTest, ::testing::ValuesIn(cVehicleYawCases),
                         engine::testing::RowName{});

// ---------------------------------------------------------------------------------------------
// Steering wheel

class SteeringWheelTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        GameObject* object = ControlObject("Wheel", {0, 1, 0.5f});
        // The wheel shows its turn on this child, so the rotation can be checked apart from the
        // grabbed object.
        GameObject* rim = GameObject::Create("Rim");
        rim->transform()->SetParent(object->transform(), false);
        wheel = object->AddComponent<SteeringWheel>();
        wheel->RotatorObject = rim->transform();
        item = FinishControl(object);
        // Lets a second hand join the hold instead of taking the item from the first; the two-hand
        // tests depend on it.
        item->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        right = MakeHand(ControllerHand::Right, OnRim(0));
        left = MakeHand(ControllerHand::Left, OnRim(180));
        SetGrip(ControllerHand::Right, 1.0f);
        SetGrip(ControllerHand::Left, 1.0f);
        Frames(30);
    }

    /// A point on a 0.2 m rim at `degrees` counterclockwise from the right, seen from the driver.
    static Vector3 OnRim(float degrees) {
        const float radians = degrees * engine::Math::Deg2Rad;
        // The circle is centred on the wheel object at (0, 1, 0.5): 0° is (0.2, 1, 0.5), 90° is
        // the top at (0, 1.2, 0.5).
        return {0.2f * std::cos(radians), 1 + 0.2f * std::sin(radians), 0.5f};
    }

    /// Turns the hands by `degrees` in 10° steps, one frame each.
    void Turn(Grabber* hand, float from, float degrees, Grabber* other = nullptr, float otherFrom = 0) {
        // The count is rounded down and the step stretched to fit: 25° makes 2 steps of 12.5°, and
        // -90° makes 9 steps of -10°. The turn must be at least 10° in size; a smaller one gives
        // no steps and the hands stay put.
        const int steps = static_cast<int>(std::abs(degrees) / 10.0f);
        const float step = degrees / static_cast<float>(steps);
        for (int i = 1; i <= steps; ++i) {
            hand->transform()->SetPosition(OnRim(from + step * static_cast<float>(i)));
            if (other != nullptr) {
                other->transform()->SetPosition(OnRim(otherFrom + step * static_cast<float>(i)));
            }
            Frames(1);
        }
    }

    SteeringWheel* wheel = nullptr;
    Grabbable* item = nullptr;
    Grabber* right = nullptr;
    Grabber* left = nullptr;
};

TEST_F(SteeringWheelTest, AQuarterTurnWithOneOrTwoHandsTurnsTheWheelAQuarter) {
    right->GrabGrabbable(item);
    Frames(1);
    Turn(right, 0, 90);
    EXPECT_NEAR(wheel->RawAngle(), 90.0f, 0.05f);
    // 90 of 360 degrees, under the limits a wheel has when a test does not set any.
    EXPECT_NEAR(wheel->ScaleValue(), 0.25f, 1e-3f);
    ExpectNear(wheel->RotatorObject->localEulerAngles(), {0, 0, 90}, 0.05f);

    // Opposite the right hand, which ended at 90°. The left hand is placed before it grabs, so
    // this move is not counted as a turn.
    left->transform()->SetPosition(OnRim(270));
    left->GrabGrabbable(item);
    Frames(1);
    // Guards the next check: with one holder there would be nothing to average, and the test could
    // pass without covering two hands.
    ASSERT_EQ(item->HeldByGrabbers().size(), 2u);
    // Both hands on, turning the same way by 90° each: the turns are averaged.
    Turn(right, 90, 90, left, 270);
    // 90° from the first turn plus the average (90 + 90) / 2 = 90°. Adding up both hands would
    // give 270°.
    EXPECT_NEAR(wheel->RawAngle(), 180.0f, 0.1f);
}

TEST_F(SteeringWheelTest, ASecondHandJoiningWithoutAGrabNoticeDoesNotJumpTheWheel) {
    // The right hand holds once at 0°, lets go, and joins again later as the item's second hand,
    // which tells the listeners nothing.
    right->GrabGrabbable(item);
    Frames(1);
    right->TryRelease();
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(1);
    left->GrabGrabbable(item);
    Frames(1);
    // The hand moves from 0° to 90° while it holds nothing. If the wheel still compared with the
    // old 0°, it would see a 90° turn, or 45° after averaging with the resting left hand.
    right->transform()->SetPosition(OnRim(90));
    right->GrabGrabbable(item);
    Frames(2);
    EXPECT_NEAR(wheel->RawAngle(), 0.0f, 0.05f);
}

TEST_F(SteeringWheelTest, LimitsClampTheShownWheelAndAZeroLimitLeavesTheHandAngleFree) {
    wheel->MinAngle = 0.0f;
    wheel->MaxAngle = 90.0f;
    float lastRaw = 0;
    // Outside the range of values, so a listener that is not called cannot pass for a result.
    float lastValue = 9;
    wheel->onAngleChange.AddListener([&](float raw) { lastRaw = raw; });
    wheel->onValueChange.AddListener([&](float value) { lastValue = value; });
    right->GrabGrabbable(item);
    Frames(1);
    Turn(right, 0, 120);
    EXPECT_NEAR(lastRaw, 120.0f, 0.1f) << "the raw angle is not clamped with a limit of 0";
    EXPECT_NEAR(wheel->Angle(), 90.0f, 1e-4f);
    EXPECT_NEAR(lastValue, 1.0f, 1e-4f);

    wheel->MinAngle = 0.0f;
    wheel->MaxAngle = 0.0f;
    // The hand is still on the wheel, so the new limits must take effect during a hold, without a
    // new grab.
    Frames(1);
    EXPECT_EQ(lastValue, 0.0f) << "an empty range reads 0, not NaN";
}

TEST_F(SteeringWheelTest, ALetGoWheelReturnsToCentreAtItsSpeed) {
    wheel->ReturnToCenter = true;
    right->GrabGrabbable(item);
    Frames(1);
    Turn(right, 0, 10);
    ASSERT_NEAR(wheel->RawAngle(), 10.0f, 0.05f);
    right->TryRelease();
    // 45°/s: 10° take 0.22 s, 11 frames of 0.02 s.
    Frames(10);
    // At 0.9° a frame, ten frames take off about 9° and leave roughly 1°.
    EXPECT_GT(wheel->Angle(), 0.0f);
    Frames(2);
    // Compared exactly: the last step is shorter than 0.9° and must stop on 0 instead of passing
    // it or leaving a remainder.
    EXPECT_EQ(wheel->Angle(), 0.0f);
    EXPECT_EQ(wheel->RawAngle(), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Vehicle

class VehicleTest : public DrivingTest {
protected:
    // Builds a 400 kg car on flat ground whose top is at y = 0, with four wheel colliders, and a
    // separate steering object that the hand can hold.
    void SetUp() override {
        DrivingTest::SetUp();
        Wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({0, 0.6f, 0});
        car->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.4f, 3.0f};
        body = car->AddComponent<engine::Rigidbody>();
        body->mass = 400.0f;
        vehicle = car->AddComponent<VehicleController>();
        // Front pair first, then the rear pair. The loop's `i < 2` relies on this order to make
        // the front wheels alone steer and drive.
        const Vector3 corners[] = {{-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-0.8f, 0, -1.2f}, {0.8f, 0, -1.2f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* wheelObject = GameObject::Create("Wheel");
            wheelObject->transform()->SetParent(car->transform(), false);
            wheelObject->transform()->SetLocalPosition(corners[i]);
            auto* collider = wheelObject->AddComponent<engine::WheelCollider>();
            collider->radius = 0.3f;
            // Not a child of the car, so its position shows what the vehicle wrote to it and not
            // what it inherited.
            GameObject* tyre = GameObject::Create("Tyre");
            WheelObject entry;
            entry.Wheel = collider;
            entry.WheelVisual = tyre->transform();
            entry.ApplySteering = i < 2;
            entry.ApplyTorque = i < 2;
            vehicle->Wheels.push_back(entry);
        }
        // Also no child of the car: it and the hand stay behind when the car drives off, and the
        // test needs only the hold and the trigger.
        GameObject* wheelObject = ControlObject("SteeringWheel", {0, 1.2f, 0.5f});
        steering = FinishControl(wheelObject);
        vehicle->SteeringGrabbable = steering;
        hand = StaleHand({0, 1.2f, 0.5f});
        Frames(30);  // settle on the suspension
    }

    engine::Rigidbody* body = nullptr;
    VehicleController* vehicle = nullptr;
    Grabbable* steering = nullptr;
    Grabber* hand = nullptr;
};

TEST_F(VehicleTest, TheTriggerCranksTheEngineThenDrivesTheCarForward) {
    const float startZ = vehicle->transform()->position().z;
    hand->GrabGrabbable(steering);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(vehicle->MotorInput, 1.0f);
    EXPECT_TRUE(vehicle->Cranking());
    EXPECT_FALSE(vehicle->EngineOn);
    EXPECT_EQ(vehicle->Wheels[0].Wheel->motorTorque, 0.0f) << "no torque while cranking";

    Frames(10);  // 0.1 s of cranking and one frame more
    EXPECT_TRUE(vehicle->EngineOn);
    Frames(100);
    // The full 500 for an input of 1, applied only once the engine is on.
    EXPECT_FLOAT_EQ(vehicle->Wheels[0].Wheel->motorTorque, 500.0f);
    EXPECT_EQ(vehicle->Wheels[2].Wheel->motorTorque, 0.0f) << "the rear wheels do not drive";
    EXPECT_GT(vehicle->transform()->position().z - startZ, 1.0f);
    EXPECT_GT(vehicle->CurrentSpeed, 3.0f);
    // The model takes the wheel's pose before the step, so it trails by one step's travel.
    Vector3 pose;
    engine::Quaternion poseRotation;
    vehicle->Wheels[1].Wheel->GetWorldPose(pose, poseRotation);
    const Vector3 model = vehicle->Wheels[1].WheelVisual->position();
    EXPECT_NEAR(model.x, pose.x, 0.02f);
    EXPECT_NEAR(model.y, pose.y, 0.02f);
    // Along the driving direction the allowance grows with speed: at 3 m/s one 0.02 s step is 0.06
    // m, plus the 0.02 m used for the other axes.
    EXPECT_NEAR(model.z, pose.z, body->velocity().magnitude() * testing::cStep + 0.02f);

    // Letting go of the wheel zeroes the throttle once.
    hand->TryRelease();
    Frames(1);
    EXPECT_EQ(vehicle->MotorInput, 0.0f);
    // Set from code with no hand on the wheel. It must last through three frames, which it would
    // not if the throttle were zeroed on each frame without a holder.
    vehicle->SetMotorTorqueInput(0.5f);
    Frames(3);
    EXPECT_EQ(vehicle->MotorInput, 0.5f);
}

// The release falls in the gap between cranking and running. The engine still starts, but the
// input from the earlier trigger pull must not come back as drive.
TEST_F(VehicleTest, AWheelLetGoWhileCrankingStillStopsTheThrottle) {
    hand->GrabGrabbable(steering);
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_TRUE(vehicle->Cranking());
    hand->TryRelease();
    Frames(30);
    EXPECT_TRUE(vehicle->EngineOn);
    EXPECT_EQ(vehicle->MotorInput, 0.0f);
    EXPECT_LT(body->velocity().magnitude(), 0.2f) << "no hands, no drive";
}

TEST_F(VehicleTest, SteeringSettersTakeTheValueOrTheVectorAndIgnoreNaN) {
    // From a vector, steering takes the x part and the motor takes the y part; the opposite signs
    // here would show a mix-up.
    vehicle->SetSteeringAngle(engine::Vector2{0.5f, -0.25f});
    EXPECT_FLOAT_EQ(vehicle->SteeringAngle, 0.5f);
    vehicle->SetMotorTorqueInput(engine::Vector2{0.5f, -0.25f});
    EXPECT_FLOAT_EQ(vehicle->MotorInput, -0.25f);
    vehicle->SetSteeringAngleInverted(0.2f);
    EXPECT_FLOAT_EQ(vehicle->SteeringAngle, -0.2f);
    vehicle->SetMotorTorqueInputInverted(engine::Vector2{0, 1});
    EXPECT_FLOAT_EQ(vehicle->MotorInput, -1.0f);
    // Sent twice on purpose: both are dropped, the previous -0.2 stays, and the message is logged
    // once instead of on each call.
    vehicle->SetSteeringAngle(std::nanf(""));
    vehicle->SetSteeringAngle(std::nanf(""));
    EXPECT_FLOAT_EQ(vehicle->SteeringAngle, -0.2f);
    EXPECT_EQ(log.CountContaining("not a number"), 1);
    Frames(1);
    // The input is a share of 45°, so -0.2 steers the wheel to -9°.
    EXPECT_FLOAT_EQ(vehicle->Wheels[0].Wheel->steerAngle, -0.2f * 45.0f);
}

TEST_F(VehicleTest, AFallenVehicleReappearsAtItsStartKeepingItsVelocity) {
    const Vector3 start = vehicle->transform()->position();
    vehicle->EngineOn = true;
    Frames(1);
    // Where SetUp created the car, before the suspension settled; `start` is where it stood
    // afterwards. The tolerance of 0.2 covers the difference in height.
    const Vector3 origin{0, 0.6f, 0};
    vehicle->transform()->SetPosition({0, -600, 0});
    body->SetVelocity({0, -3, 0});
    Frames(1);
    EXPECT_NEAR(vehicle->transform()->position().y, origin.y, 0.2f);
    EXPECT_NEAR(vehicle->transform()->position().z, start.z, 0.2f);
    // It was set to -3; had the reset cleared it, one step would leave it close to 0.
    EXPECT_LT(body->velocity().y, -2.0f);
}

}  // namespace
}  // namespace Tovek
