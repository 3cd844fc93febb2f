/*
 * Checks that props components can be named and configured from a scene file. One parameterised
 * test walks a table of type names, looks each up in the global registry, builds the component and
 * compares the names its VisitFields reports with the row. The remaining tests cover the names
 * that props share with UI widgets, and load one JSON scene end to end, from parsed fields to
 * events that fire in a frame. PropsRig fills the registry in SetUp, engine types before Tovek's,
 * so a test body can rely on a full registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/support/FieldNames.h"
#include "tests/support/TableRows.h"
#include "tests/tovek/props/PropsRig.h"
#include "tovek/props/Button.h"
#include "tovek/props/JoystickControl.h"
#include "tovek/props/Slider.h"
#include "tovek/props/VehicleController.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::testing::FieldNames;

class PropsSceneFileTest : public testing::PropsRig {};

// One row of the table. The type string is the registry key, spelled as a scene file spells it,
// and it also names the object the test creates.
struct RegistrationCase {
    const char* type;
    // Names in the order VisitFields reports them. The test compares whole vectors, so a setting
    // that is added, dropped, renamed or merely moved needs the same change here.
    std::vector<std::string> fields;
};
// Two rows carry the "Tovek." prefix because plain "Button" and "Slider" belong to the UI widgets.
// Looking those up here without the prefix would find the engine's types, with other fields.
const RegistrationCase cRegistrationCases[] = {
    {.type = "LaserSword",
     .fields = {"BladeTransform", "RaycastTransform", "LaserCollision", "CollisionParticle", "BladeEnabled",
                "LaserLength", "LaserActivateSpeed", "CollisionAudio", "Colliding"}},
    {.type = "Marker",
     .fields = {"DrawMaterial", "DrawColor", "LineWidth", "RaycastStart", "DrawingLayers", "RaycastLength",
                "MinDrawDistance", "ReuseTolerance"}},
    {.type = "Flashlight", .fields = {"SpotLight", "LightSwitch"}},
    {.type = "CollisionSound",
     .fields = {"CollisionAudio", "MinimumVolume", "MaximumVolume", "RecentlyPlayedSound",
                "LastRelativeVelocity"}},
    {.type = "Lever",
     .fields = {"MinimumXRotation", "MaximumXRotation", "InitialXRotation", "SwitchOnSound", "SwitchOffSound",
                "SwitchTolerance", "UseSmoothLook", "SmoothLookSpeed", "AllowPhysicsForces", "ReturnToCenter",
                "ReturnLookSpeed", "SnapToGrabber", "DropLeverOnActivation", "LeverPercentage", "onLeverDown",
                "onLeverUp", "onLeverChange"}},
    {.type = "Tovek.Button",
     .fields = {"MinLocalY", "MaxLocalY", "ClickTolerance", "AllowPhysicsForces", "ButtonClick",
                "ButtonClickUp", "onButtonDown", "onButtonUp"}},
    {.type = "Tovek.Slider", .fields = {"onSliderChange"}},
    {.type = "SliderLinear", .fields = {"MinLocalZ", "MaxLocalZ", "AnimateSlideReturn"}},
    {.type = "ConstrainLocalPosition",
     .fields = {"ConstrainLocalX", "LocalXMin", "LocalXMax", "ConstrainLocalY", "LocalYMin", "LocalYMax",
                "ConstrainLocalZ", "LocalZMin", "LocalZMax"}},
    {.type = "JoystickControl",
     .fields = {"DeadZone", "MinDegrees", "MaxDegrees", "LeverPercentageX", "LeverPercentageY", "LeverVector",
                "UseSmoothLook", "SmoothLookSpeed", "KinematicWhileInactive", "onJoystickChange",
                "onJoystickVectorChange"}},
    {.type = "JoystickVehicleControl",
     .fields = {"JoystickGrabbable", "UseSmoothLook", "SmoothLookSpeed", "HingeXTransform", "MinXAngle",
                "MaxXAngle", "HingeYTransform", "MinYAngle", "MaxYAngle", "ReturnToCenterSpeed", "DeadZone",
                "onJoystickChange", "onJoystickVectorChange"}},
    {.type = "SteeringWheel",
     .fields = {"MinAngle", "MaxAngle", "RotatorObject", "RotationSpeed", "AllowTwoHanded", "ReturnToCenter",
                "ReturnToCenterSpeed", "DebugText", "onAngleChange", "onValueChange"}},
    {.type = "VehicleController",
     .fields = {"MotorTorque", "MaxSpeed", "MaxSteeringAngle", "CheckTriggerInput", "SteeringGrabbable",
                "EngineOn", "CrankTime", "SpeedLabel", "EngineAudio", "IdleSound", "CrankSound",
                "CollisionSound", "SteeringAngle", "MotorInput", "CurrentSpeed", "Wheels"}},
    {.type = "DoorHelper",
     .fields = {"DoorOpenSound", "DoorCloseSound", "RequireHandleTurnToOpen", "HandleFollower",
                "DegreesTurned", "DegreesTurnToOpen", "DoorLockTransform", "AngularVelocitySnapDoor", "angle",
                "AngularVelocity", "DoorIsLocked", "lockPos"}},
    {.type = "HingeHelper",
     .fields = {"SnapToDegrees", "SnapDegrees", "SnapGraphics", "SnapSound", "RandomizePitch", "SnapHaptics",
                "LabelToUpdate", "onHingeChange", "onHingeSnapChange"}},
    {.type = "SlidingDoorMover", .fields = {"DoorSpeed", "OpenXValue"}},
    {.type = "DrawerSound",
     .fields = {"DrawerOpenSound", "DrawerOpenValue", "DrawerCloseSound", "DrawerCloseValue"}},
    {.type = "HandleHelper", .fields = {"ParentRigid", "HandleTransform"}},
    {.type = "HandleGFXHelper", .fields = {"LookAt", "HandleGrabbable", "Speed", "LocalYMin", "LocalYMax"}},
    {.type = "JointHelper",
     .fields = {"LockXPosition", "LockYPosition", "LockZPosition", "LockXScale", "LockYScale", "LockZScale",
                "LockXRotation", "LockYRotation", "LockZRotation"}},
    {.type = "JointBreaker",
     .fields = {"BreakDistance", "JointDistance", "DestroyJointOnBreak", "OnBreakEvent"}},
};
using RegistrationTest = engine::testing::TableTest<PropsSceneFileTest, RegistrationCase>;

// Goes through the registry alone and never names a C++ class, so it takes the same route from a
// type string to a component that a text file needs.
TEST_P(RegistrationTest, EveryComponentIsRegisteredByNameWithEachOfItsSettings) {
    const RegistrationCase& c = GetParam();
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(c.type);
    // Stops the row here on an unknown name, since the pointer is dereferenced below to add the
    // component.
    ASSERT_NE(type, nullptr);
    GameObject* object = GameObject::Create(c.type);
    // Deactivated before the component is added, so the fields are listed without waking a
    // component whose surroundings (wheels, joints, sounds) this test does not build.
    object->SetActive(false);
    engine::Component* component = object->AddComponent(*type);
    ASSERT_NE(component, nullptr);
    // FieldNames is a visitor that collects the name of each field it is handed, so nothing is
    // read from or written to a file.
    FieldNames names;
    component->VisitFields(names);
    EXPECT_EQ(names.names, c.fields);
}
INSTANTIATE_TEST_SUITE_P(PropsSceneFile, RegistrationTest, ::testing::ValuesIn(cRegistrationCases),
                         engine::testing::RowName{});

// Compares addresses, not names: the entry must be the engine's own TypeInfo. The props are
// registered after the UI types, so a prop that claimed the plain name and replaced the entry
// would fail here.
TEST_F(PropsSceneFileTest, TheUiWidgetsKeepTheirOwnNames) {
    EXPECT_EQ(engine::TypeRegistry::Global().Find("Button"), &engine::TypeInfoOf<engine::Button>());
    EXPECT_EQ(engine::TypeRegistry::Global().Find("Slider"), &engine::TypeInfoOf<engine::Slider>());
}

// Loads one scene that mixes both families of widgets, then moves two props and checks that their
// events reach the components the file wired them to.
TEST_F(PropsSceneFileTest, PhysicalAndUiButtonsAndSlidersShareAFileAndWheelsAndVectorEventsLoad) {
    // A reference is written as an object path, then "#" and a component type:
    // "Car/FrontLeft#WheelCollider" is the collider on Car's child, which the file declares after
    // the controller that refers to it. With "dynamic" set, the method receives the value the
    // event carries, as the last two expectations show. The string given for MaxLocalY is wrong on
    // purpose, to see how a number field treats it.
    ASSERT_TRUE(LoadSceneText("Cockpit", R"({"objects": [
        {"name": "Panel", "components": [
            {"type": "Button"}, {"type": "Slider", "fields": {"maxValue": 10}}
        ]},
        {"name": "Press", "components": [
            {"type": "Tovek.Button", "fields": {"MinLocalY": 0.1, "MaxLocalY": "high", "ClickTolerance": 0.02}}
        ]},
        {"name": "Slide", "components": [{"type": "Tovek.Slider", "fields": {
            "onSliderChange": [{"target": "Panel#Slider", "method": "SetValue", "dynamic": true}]}}]},
        {"name": "Car", "components": [
            {"type": "VehicleController", "fields": {"MotorTorque": 800, "Wheels": [
                {"Wheel": "Car/FrontLeft#WheelCollider", "ApplySteering": true},
                {"Wheel": "Car/RearLeft#WheelCollider", "ApplyTorque": true}
            ]}}
        ], "children": [
            {"name": "FrontLeft", "components": [{"type": "WheelCollider"}]},
            {"name": "RearLeft", "components": [{"type": "WheelCollider"}]}
        ]},
        {"name": "Base", "children": [{"name": "Stick", "components": [
            {"type": "JoystickControl", "fields": {"onJoystickVectorChange": [
                {"target": "Car#VehicleController", "method": "SetSteeringAngle", "dynamic": true}]}}
        ]}]}
    ]})"));
    GameObject* panel = GameObject::Find("Panel");
    EXPECT_NE(panel->GetComponent<engine::Button>(), nullptr);
    // Inside namespace Tovek the bare name Button is the physical button, so the Panel must have
    // the engine's widget and not this one.
    EXPECT_EQ(panel->GetComponent<Button>(), nullptr);
    auto* press = GameObject::Find("Press")->GetComponent<Button>();
    ASSERT_NE(press, nullptr);
    EXPECT_FLOAT_EQ(press->MinLocalY, 0.1f);
    EXPECT_FLOAT_EQ(press->MaxLocalY, 0.55f) << "a bad value keeps the default";
    // This field follows the bad one in the file, so its value shows that a rejected field does
    // not stop the rest from loading.
    EXPECT_FLOAT_EQ(press->ClickTolerance, 0.02f);
    // The rejected value must also be reported, in a message that names the field.
    EXPECT_GE(log.CountContaining("MaxLocalY"), 1);

    auto* vehicle = GameObject::Find("Car")->GetComponent<VehicleController>();
    // Fatal on a wrong count, because the lines below index both entries.
    ASSERT_EQ(vehicle->Wheels.size(), 2u);
    // A reference tests true once it points at an object, so this shows that the path to the child
    // was resolved.
    EXPECT_TRUE(vehicle->Wheels[0].Wheel);
    EXPECT_TRUE(vehicle->Wheels[0].ApplySteering);
    EXPECT_TRUE(vehicle->Wheels[1].ApplyTorque);
    EXPECT_FLOAT_EQ(vehicle->MotorTorque, 800.0f);

    // The stick tilted fully to the right steers fully right through the vector overload.
    GameObject::Find("Stick")->transform()->SetLocalEulerAngles({0, 45, 0});
    // Puts the slide where it reports 100 percent. The Panel's slider was loaded with maxValue 10,
    // so SetValue(100) has to end at 10.
    GameObject::Find("Slide")->transform()->SetLocalPosition({0.15f, 0, 0});
    // Both props were posed first, so this one frame has to notice the movement, raise the events
    // and run the bound methods on the car and the panel.
    Frames(1);
    EXPECT_FLOAT_EQ(vehicle->SteeringAngle, 1.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::Slider>()->value(), 10.0f)
        << "100 % clamped by the UI slider";
}

}  // namespace
}  // namespace Tovek
