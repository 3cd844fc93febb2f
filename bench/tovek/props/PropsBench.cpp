/*
 * Times one world step of a scene full of interactive props, and the same step with the prop
 * components left out. BuildWorkshop lays the props out in a row. MakeBody creates each small body
 * inactive, the block adds its joint and control, and Hold activates it and hands it to a Grabber
 * from MakeHand. RunWorkshop owns the world, sets the time step, builds the scene, lets it settle
 * for ten steps and then times the rest. A single flag, passed down to each helper that needs it,
 * separates the measured run from its baseline.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/GrabbablesInTrigger.h"
#include "tovek/grab/Grabber.h"
#include "tovek/input/InputBridge.h"
#include "tovek/props/Button.h"
#include "tovek/props/CollisionSound.h"
#include "tovek/props/DoorHelper.h"
#include "tovek/props/DrawerSound.h"
#include "tovek/props/Flashlight.h"
#include "tovek/props/HingeHelper.h"
#include "tovek/props/JointBreaker.h"
#include "tovek/props/JoystickControl.h"
#include "tovek/props/LaserSword.h"
#include "tovek/props/Lever.h"
#include "tovek/props/Marker.h"
#include "tovek/props/Slider.h"
#include "tovek/props/SteeringWheel.h"
#include "tovek/props/VehicleController.h"

namespace Tovek {
namespace {

using engine::GameObject;
using engine::Vector3;

// Used both as the fixed time step and as the length passed to Step, so a frame holds one physics
// step. Changing one use without the other would alter how much physics a frame measures.
constexpr float cStep = 1.0f / 72.0f;

// Builds a kinematic hand with a 5 cm trigger sphere. Most callers write it as an argument of
// Hold, where it is evaluated whatever the flag says, so those hands exist in the baseline as
// well.
Grabber* MakeHand(ControllerHand side, const Vector3& position) {
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetPosition(position);
    hand->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* trigger = hand->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.05f;
    hand->AddComponent<GrabbablesInTrigger>();
    auto* grabber = hand->AddComponent<Grabber>();
    grabber->HandSide = side;
    return grabber;
}

/// One control's object: a small box on a body without gravity. Inactive until its components are in.
GameObject* MakeBody(const char* name, const Vector3& position, bool kinematic = false) {
    GameObject* object = GameObject::Create(name);
    // Stays inactive on return, so joints, limits and controls can be set up before anything
    // starts. The caller has to activate it, either through Hold or with SetActive(true);
    // otherwise the prop takes no part in the step.
    object->SetActive(false);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = kinematic;
    return object;
}

/// Activates the object and puts it in the hand when the controls are on.
Grabbable* Hold(GameObject* object, Grabber* hand, bool controls) {
    // Stays null in the baseline, and callers that use the result have to test for that.
    Grabbable* item = nullptr;
    if (controls) {
        // Added while the object is still inactive, so its physics mode is already set when it
        // wakes.
        item = object->AddComponent<Grabbable>();
        item->GrabPhysics = GrabPhysics::None;
    }
    object->SetActive(true);
    if (item != nullptr && hand != nullptr) {
        // The grab comes after activation and is made by a direct call, not through the hand's
        // trigger. The lever's hand, for example, is 0.1 m below and 0.2 m beside it, well outside
        // a 5 cm sphere. No grip input is simulated in this benchmark, so the hold rests on this
        // call and the flag below.
        hand->GrabGrabbable(item);
        hand->ForceGrab = true;
    }
    return item;
}

// The workshop: a lever, a push button with a hand in it, a slider, a joystick, a two-handed steering
// wheel driving a car on four wheels, a door, a dial, a drawer, a breakable part, a laser sword cut
// by a wall, a marker on a board, a flashlight and an impact sound, each held or touched. Without the
// controls the same hands, bodies, joints and colliders remain: the baseline.
void BuildWorkshop(bool controls) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    float x = 0.0f;
    // Increments before returning, so the first station stands at x = 1, the second at x = 2 and
    // so on, 1 m apart. A block inserted in the middle moves the ones after it.
    auto next = [&x] { return x += 1.0f; };

    {  // lever on a hinge
        const float at = next();
        GameObject* object = MakeBody("Lever", {at, 1, 0});
        auto* hinge = object->AddComponent<engine::HingeJoint>();
        hinge->useLimits = true;
        // The limits are in place before Hold activates the body, so the hinge never runs without
        // them.
        hinge->limits = {-45, 45};
        if (controls) {
            object->AddComponent<Lever>();
        }
        Hold(object, MakeHand(ControllerHand::Right, {at, 0.9f, 0.2f}), controls);
    }
    {  // push button with an empty hand inside
        const float at = next();
        GameObject* object = MakeBody("Button", {at, 1, 0}, true);
        object->GetComponent<engine::BoxCollider>()->isTrigger = true;
        if (controls) {
            object->AddComponent<Button>()->AllowPhysicsForces = false;
        }
        // Activated here and not through Hold, because a button is pressed and not grabbed.
        object->SetActive(true);
        MakeHand(ControllerHand::Left, {at, 1.5f, 0});
    }
    {  // slider on a limited joint
        const float at = next();
        GameObject* object = MakeBody("Slider", {at, 1, 0});
        auto* joint = object->AddComponent<engine::ConfigurableJoint>();
        joint->xMotion = engine::ConfigurableJointMotion::Limited;
        // Travel is 0.15 m to either side along x. The hand below sits 0.1 m along that axis, so
        // it asks for a position the joint can reach.
        joint->linearLimit.limit = 0.15f;
        if (controls) {
            object->AddComponent<Slider>();
        }
        Hold(object, MakeHand(ControllerHand::Right, {at + 0.1f, 1, 0}), controls);
    }
    {  // joystick
        const float at = next();
        GameObject* base = GameObject::Create("JoystickBase");
        base->transform()->SetPosition({at, 1, 0});
        GameObject* object = MakeBody("Joystick", {at, 1, 0});
        // Keeps the world position while reparenting. The stick and its base share the same point,
        // so the stick ends up at local zero.
        object->transform()->SetParent(base->transform(), true);
        if (controls) {
            object->AddComponent<JoystickControl>();
        }
        Hold(object, MakeHand(ControllerHand::Right, {at + 0.1f, 1.1f, 0.3f}), controls);
    }
    {  // steering wheel held by both hands, driving a car
        const float at = next();
        GameObject* object = MakeBody("Wheel", {at, 1, 0}, true);
        GameObject* rim = GameObject::Create("Rim");
        rim->transform()->SetParent(object->transform(), false);
        if (controls) {
            // The rim is a separate child, so the wheel's control can turn it without turning the
            // kinematic body that the hands hold.
            object->AddComponent<SteeringWheel>()->RotatorObject = rim->transform();
        }
        Grabbable* wheel = Hold(object, MakeHand(ControllerHand::Right, {at + 0.2f, 1, 0}), controls);
        if (wheel != nullptr) {
            // Has to be set before the left hand grabs, since the right hand already holds the
            // wheel from the call to Hold.
            wheel->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
            Grabber* left = MakeHand(ControllerHand::Left, {at - 0.2f, 1, 0});
            left->GrabGrabbable(wheel);
            left->ForceGrab = true;
        }

        GameObject* car = GameObject::Create("Car");
        // The wheel centres start at 0.55 - 0.1 = 0.45 m. With a radius of 0.3 m their undersides
        // are 0.15 m above the ground, so the car begins clear of it and settles during the
        // warm-up. At z = 10 it is also well away from the hands.
        car->transform()->SetPosition({at, 0.55f, 10});
        car->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.4f, 3};
        car->AddComponent<engine::Rigidbody>()->mass = 400;
        // Null in the baseline. The car, its body and its four wheel colliders are created either
        // way, so their physics cost is in both figures.
        VehicleController* vehicle = controls ? car->AddComponent<VehicleController>() : nullptr;
        const Vector3 corners[] = {
            {-0.8f, -0.1f, 1.2f}, {0.8f, -0.1f, 1.2f}, {-0.8f, -0.1f, -1.2f}, {0.8f, -0.1f, -1.2f}};
        for (const Vector3& corner : corners) {
            GameObject* wheelObject = GameObject::Create("CarWheel");
            wheelObject->transform()->SetParent(car->transform(), false);
            wheelObject->transform()->SetLocalPosition(corner);
            auto* collider = wheelObject->AddComponent<engine::WheelCollider>();
            collider->radius = 0.3f;
            if (vehicle != nullptr) {
                WheelObject entry;
                entry.Wheel = collider;
                // The two corners at z = 1.2 both drive and steer; the two at z = -1.2 get neither
                // flag.
                entry.ApplyTorque = entry.ApplySteering = corner.z > 0;
                vehicle->Wheels.push_back(entry);
            }
        }
        if (vehicle != nullptr) {
            // Cannot be null here: the vehicle and the grabbable wheel exist under the same flag.
            vehicle->SteeringGrabbable = wheel;
            vehicle->CheckTriggerInput = false;
            vehicle->EngineOn = true;
            // No trigger is pulled in this scene, so the throttle is a constant 0.3 and the car's
            // load does not depend on input.
            vehicle->MotorInput = 0.3f;
        }
    }
    {  // door, dial, drawer and breakable part
        const float at = next();
        GameObject* door = MakeBody("Door", {at, 1, 0});
        door->transform()->SetLocalEulerAngles({0, 180, 0});
        door->AddComponent<engine::HingeJoint>()->axis = Vector3::up;
        if (controls) {
            door->AddComponent<DoorHelper>();
        }
        // The door is not held by a hand, so it is activated directly.
        door->SetActive(true);

        GameObject* dial = MakeBody("Dial", {at, 1.5f, 0});
        dial->AddComponent<engine::HingeJoint>()->axis = Vector3::up;
        if (controls) {
            dial->AddComponent<HingeHelper>()->SnapToDegrees = true;
        }
        Hold(dial, MakeHand(ControllerHand::Right, {at, 1.5f, 0.1f}), controls);

        GameObject* drawer = MakeBody("Drawer", {at, 0.5f, 0});
        drawer->AddComponent<engine::ConfigurableJoint>()->linearLimit.limit = 0.15f;
        if (controls) {
            auto* slider = drawer->AddComponent<Slider>();
            auto* sound = drawer->AddComponent<DrawerSound>();
            // Links the slider's movement to the sound. The lambda keeps a raw pointer, which
            // holds up because both components sit on the same drawer.
            slider->onSliderChange.AddListener([sound](float value) { sound->OnDrawerUpdate(value); });
        }
        Hold(drawer, MakeHand(ControllerHand::Right, {at + 0.1f, 0.5f, 0.1f}), controls);

        GameObject* part = MakeBody("Part", {at, 2, 0});
        part->AddComponent<engine::HingeJoint>();
        if (controls) {
            part->AddComponent<JointBreaker>();
        }
        Hold(part, MakeHand(ControllerHand::Right, {at, 2, 0.1f}), controls);
    }
    {  // laser sword against a wall, marker on a board, flashlight, impact sound
        const float at = next();
        GameObject* wall = GameObject::Create("Wall");
        // With a thickness of 0.1 m, the face towards the props is at z = 0.55.
        wall->transform()->SetPosition({at, 1, 0.6f});
        wall->AddComponent<engine::BoxCollider>()->size = {3, 3, 0.1f};

        GameObject* sword = MakeBody("Sword", {at, 1, 0});
        if (controls) {
            GameObject* blade = GameObject::Create("Blade");
            blade->transform()->SetParent(sword->transform(), false);
            GameObject* ray = GameObject::Create("Ray");
            ray->transform()->SetParent(sword->transform(), false);
            // A quarter turn about x swings the child's up axis onto the sword's forward axis,
            // towards the wall, while its own forward axis points down.
            ray->transform()->SetLocalEulerAngles({90, 0, 0});
            GameObject* sparks = GameObject::Create("Sparks");
            // The sparks get a holder of their own and not the sword as parent, so they do not
            // follow the sword's movement by themselves.
            sparks->transform()->SetParent(GameObject::Create("SparkHolder")->transform(), false);
            auto* laser = sword->AddComponent<LaserSword>();
            laser->BladeTransform = blade->transform();
            laser->RaycastTransform = ray->transform();
            laser->CollisionParticle = sparks->AddComponent<engine::ParticleSystem>();
            laser->LaserCollision = engine::LayerMask(1);
            laser->BladeEnabled = true;
        }
        Hold(sword, MakeHand(ControllerHand::Right, {at, 1, -0.1f}), controls);

        GameObject* marker = MakeBody("Marker", {at + 0.5f, 1, 0.5f});
        if (controls) {
            GameObject* tip = GameObject::Create("Tip");
            tip->transform()->SetParent(marker->transform(), false);
            tip->transform()->SetLocalEulerAngles({90, 0, 0});
            auto* pen = marker->AddComponent<Marker>();
            pen->RaycastStart = tip->transform();
            pen->DrawingLayers = engine::LayerMask(1);
            // The marker is at z = 0.5, 0.05 m short of the wall's face, so a 0.1 m ray reaches
            // the wall. Moving either object by more than that margin would leave the pen nothing
            // to draw on.
            pen->RaycastLength = 0.1f;
        }
        Hold(marker, MakeHand(ControllerHand::Right, {at + 0.5f, 1, 0.4f}), controls);

        GameObject* torch = MakeBody("Flashlight", {at - 0.5f, 1, 0});
        if (controls) {
            torch->AddComponent<Flashlight>();
            torch->AddComponent<CollisionSound>();
        }
        Hold(torch, MakeHand(ControllerHand::Right, {at - 0.5f, 1, -0.1f}), controls);
    }
}

void RunWorkshop(benchmark::State& state, bool controls) {
    // Must come before the bridge lookup and the scene, both of which rely on a world being there.
    engine::World world;
    InputBridge::Instance()->CheckFixedDeltaTime = false;
    engine::Time::SetFixedDeltaTime(cStep);
    BuildWorkshop(controls);
    // Ten untimed steps let the grabs, joints and car suspension get past their start-up.
    for (int i = 0; i < 10; ++i) {
        world.Step(cStep);
    }
    for (auto _ : state) {
        world.Step(cStep);
    }
    int holding = 0;
    // The full run hands an item to eleven hands, the steering wheel taking two of them, so a
    // lower count tells that some hold was lost and less work was timed. The baseline makes no
    // grabs.
    for (const Grabber* hand : world.FindObjectsOfType<Grabber>()) {
        holding += hand->HoldingItem() ? 1 : 0;
    }
    state.counters["holding"] = holding;
}

// One frame (one physics step at 72 Hz) of the workshop with every control held or touched.
void BM_PropsWorkshopStep(benchmark::State& state) {
    RunWorkshop(state, true);
}
BENCHMARK(BM_PropsWorkshopStep);

// The same hands, bodies, joints and colliders without the controls: the baseline of the ratio.
void BM_PropsWorkshopStep_Baseline(benchmark::State& state) {
    RunWorkshop(state, false);
}
BENCHMARK(BM_PropsWorkshopStep_Baseline);

}  // namespace
}  // namespace Tovek
