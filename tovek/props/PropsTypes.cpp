/*
 * Binds the module's component classes to the string names under which the registry knows them,
 * and adds the methods that can be reached by name. It is one chain of calls on the registry
 * passed in and keeps no state of its own. Scene files hold components under these strings, so a
 * string has to stay the same even when its C++ class is renamed.
 */
#include "tovek/props/PropsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tovek/props/Button.h"
#include "tovek/props/CollisionSound.h"
#include "tovek/props/ConstrainLocalPosition.h"
#include "tovek/props/DoorHelper.h"
#include "tovek/props/DrawerSound.h"
#include "tovek/props/Flashlight.h"
#include "tovek/props/HandleGFXHelper.h"
#include "tovek/props/HandleHelper.h"
#include "tovek/props/HingeHelper.h"
#include "tovek/props/JointBreaker.h"
#include "tovek/props/JointHelper.h"
#include "tovek/props/JoystickControl.h"
#include "tovek/props/JoystickVehicleControl.h"
#include "tovek/props/LaserSword.h"
#include "tovek/props/Lever.h"
#include "tovek/props/Marker.h"
#include "tovek/props/Slider.h"
#include "tovek/props/SliderLinear.h"
#include "tovek/props/SlidingDoorMover.h"
#include "tovek/props/SteeringWheel.h"
#include "tovek/props/VehicleController.h"

namespace Tovek {

void RegisterPropsTypes(engine::TypeRegistry& registry) {
    // The second template argument names the base class for components built on GrabbableEvents.
    // Marker, for example, overrides its OnGrab and OnRelease, while Lever derives straight from
    // Behaviour and is registered without one.
    registry.Register<LaserSword, GrabbableEvents>("LaserSword");
    registry.Register<Marker, GrabbableEvents>("Marker");
    registry.Register<Flashlight, GrabbableEvents>("Flashlight");
    registry.Register<CollisionSound>("CollisionSound")
        .Method("ResetRecentlyPlayed", &CollisionSound::ResetRecentlyPlayed);
    // These are virtual methods, so a call through the registered member pointer still reaches an
    // override in a derived lever.
    registry.Register<Lever>("Lever")
        .Method("SetLeverAngle", &Lever::SetLeverAngle)
        .Method("OnLeverUp", &Lever::OnLeverUp)
        .Method("OnLeverDown", &Lever::OnLeverDown);
    registry.Register<Button>("Tovek.Button")
        .Method("OnButtonDown", &Button::OnButtonDown)
        .Method("OnButtonUp", &Button::OnButtonUp);
    registry.Register<Slider>("Tovek.Slider");
    registry.Register<SliderLinear>("SliderLinear");
    registry.Register<ConstrainLocalPosition>("ConstrainLocalPosition");

    registry.Register<JoystickControl>("JoystickControl");
    registry.Register<JoystickVehicleControl>("JoystickVehicleControl")
        .Method("CallJoystickEvents", &JoystickVehicleControl::CallJoystickEvents);
    registry.Register<SteeringWheel, GrabbableEvents>("SteeringWheel");
    using Vehicle = VehicleController;
    // The steering and torque setters are overloaded, so the bare member name would be ambiguous;
    // the cast picks one overload and stops compiling if its signature changes. Each of these
    // names is registered twice, once taking a float and once a Vector2, so the parameter type is
    // all that tells the two entries apart. A new overload needs its own cast and entry.
    registry.Register<Vehicle>("VehicleController")
        .Method("SetSteeringAngle", static_cast<void (Vehicle::*)(float)>(&Vehicle::SetSteeringAngle))
        .Method("SetSteeringAngle",
                static_cast<void (Vehicle::*)(const engine::Vector2&)>(&Vehicle::SetSteeringAngle))
        .Method("SetSteeringAngleInverted",
                static_cast<void (Vehicle::*)(float)>(&Vehicle::SetSteeringAngleInverted))
        .Method("SetSteeringAngleInverted",
                static_cast<void (Vehicle::*)(const engine::Vector2&)>(&Vehicle::SetSteeringAngleInverted))
        .Method("SetMotorTorqueInput", static_cast<void (Vehicle::*)(float)>(&Vehicle::SetMotorTorqueInput))
        .Method("SetMotorTorqueInput",
                static_cast<void (Vehicle::*)(const engine::Vector2&)>(&Vehicle::SetMotorTorqueInput))
        .Method("SetMotorTorqueInputInverted",
                static_cast<void (Vehicle::*)(float)>(&Vehicle::SetMotorTorqueInputInverted))
        .Method("SetMotorTorqueInputInverted",
                static_cast<void (Vehicle::*)(const engine::Vector2&)>(&Vehicle::SetMotorTorqueInputInverted))
        .Method("CrankEngine", &Vehicle::CrankEngine)
        .Method("CheckOutOfBounds", &Vehicle::CheckOutOfBounds);

    registry.Register<DoorHelper>("DoorHelper");
    registry.Register<HingeHelper, GrabbableEvents>("HingeHelper")
        .Method("OnHingeChange", &HingeHelper::OnHingeChange)
        .Method("OnSnapChange", &HingeHelper::OnSnapChange);
    // Takes a fraction of the way open: with the default OpenXValue of -1, a value of 0.5 sets the
    // target X to -0.5, and Update then eases the door there.
    registry.Register<SlidingDoorMover>("SlidingDoorMover")
        .Method("SetTargetPosition", &SlidingDoorMover::SetTargetPosition);
    registry.Register<DrawerSound>("DrawerSound").Method("OnDrawerUpdate", &DrawerSound::OnDrawerUpdate);
    registry.Register<HandleHelper>("HandleHelper");
    registry.Register<HandleGFXHelper>("HandleGFXHelper");
    registry.Register<JointHelper>("JointHelper");
    registry.Register<JointBreaker>("JointBreaker").Method("BreakJoint", &JointBreaker::BreakJoint);
}

}  // namespace Tovek
