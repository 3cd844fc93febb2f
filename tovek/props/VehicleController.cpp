/*
 * Turns a steering and a motor input into wheel collider settings and runs an engine that has to
 * be cranked before it drives. Inputs come through the setters, or from the triggers in Update,
 * and wait in SteeringAngle and MotorInput until FixedUpdate hands them to the wheels. Update also
 * starts the crank coroutine, whose last step sets EngineOn. EngineOn gates the torque and the
 * pitch, while crankingEngine holds back a second crank and Update's later steps.
 */
#include "tovek/props/VehicleController.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/TextFormat.h"
#include "engine/physics/Collision.h"
#include "tovek/core/VRUtils.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/input/InputBridge.h"
#include "tovek/props/WarnOnce.h"

namespace Tovek {

namespace {
// Has to be exceeded in either direction to crank: an input of 0.02 or -0.02 starts the engine,
// 0.005 does not.
constexpr float cCrankInput = 0.01f;
// World height; below it the vehicle is put back at its start position.
constexpr float cOutOfBoundsHeight = -500.0f;
// From metres per second: 10 m/s reads as 36 km/h.
constexpr float cKilometresPerHour = 3.6f;
// Metres per second between the two bodies; a touch at or below this is silent.
constexpr float cImpactSpeed = 0.1f;
}  // namespace

void WheelObject::VisitFields(engine::FieldVisitor& v) {
    v.Field("Wheel", Wheel);
    v.Field("WheelVisual", WheelVisual);
    v.Field("ApplyTorque", ApplyTorque);
    v.Field("ApplySteering", ApplySteering);
}

void VehicleController::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MotorTorque", MotorTorque);
    v.Field("MaxSpeed", MaxSpeed);
    v.Field("MaxSteeringAngle", MaxSteeringAngle);
    v.Field("CheckTriggerInput", CheckTriggerInput);
    v.Field("SteeringGrabbable", SteeringGrabbable);
    v.Field("EngineOn", EngineOn);
    v.Field("CrankTime", CrankTime);
    v.Field("SpeedLabel", SpeedLabel);
    v.Field("EngineAudio", EngineAudio);
    v.Field("IdleSound", IdleSound);
    v.Field("CrankSound", CrankSound);
    v.Field("CollisionSound", CollisionSound);
    v.Field("SteeringAngle", SteeringAngle);
    v.Field("MotorInput", MotorInput);
    v.Field("CurrentSpeed", CurrentSpeed);
    v.Field("Wheels", Wheels);
}

void VehicleController::Start() {
    rb = GetComponent<engine::Rigidbody>();
    // CheckOutOfBounds returns the vehicle here, so this has to be read before anything drives it
    // away.
    startPos = transform()->position();
    if (!rb) {
        engine::Debug::LogWarning("VehicleController has no Rigidbody; its speed reads 0.", this);
    }
}

void VehicleController::Update() {
    // Set before the triggers are read, because GetTorqueInputFromTriggers compares it with last
    // frame's wasHoldingWheel to notice a release.
    holdingWheel = SteeringGrabbable && SteeringGrabbable->BeingHeld;
    if (CheckTriggerInput) {
        GetTorqueInputFromTriggers();
    }
    // Tested after the triggers, so a pull can start the crank in the same frame.
    if (engine::Math::Abs(MotorInput) > cCrankInput && !EngineOn) {
        CrankEngine();
    }
    // Kept up to date while cranking too: a wheel let go during the crank still zeroes the input.
    wasHoldingWheel = holdingWheel;
    // The pitch, the label and the bounds check wait until the crank is over.
    if (crankingEngine) {
        return;
    }
    UpdateEngineAudio();
    // labelSpeed starts at -1, which no magnitude can be, so the first speed is written even when
    // it is 0.
    if (engine::Text* label = SpeedLabel.Get(); label != nullptr && CurrentSpeed != labelSpeed) {
        label->text = engine::TextFormat::N0(CurrentSpeed);
        labelSpeed = CurrentSpeed;
    }
    CheckOutOfBounds();
}

// Right minus left, so 0.8 and 0.3 give 0.5 and two full triggers cancel out. The frame of letting
// go zeroes the input once; after that the triggers leave it alone, and a value set through the
// other setters stands.
void VehicleController::GetTorqueInputFromTriggers() {
    if (holdingWheel) {
        if (InputBridge* input = InputBridge::Instance()) {
            SetMotorTorqueInput(input->RightTrigger - input->LeftTrigger);
        }
    } else if (wasHoldingWheel) {
        SetMotorTorqueInput(0.0f);
    }
}

void VehicleController::FixedUpdate() {
    if (engine::Rigidbody* body = rb.Get()) {
        // A magnitude has no sign, so reversing reads as a positive speed too.
        CurrentSpeed = engine::Math::RoundThousandths(body->velocity().magnitude() * cKilometresPerHour);
    }
    UpdateWheelTorque();
}

void VehicleController::UpdateWheelTorque() {
    // With the engine off a zero is still written to the driven wheels, which clears any torque
    // left from before. Steering does not depend on the engine.
    const float motor = EngineOn ? MotorInput : 0.0f;
    for (WheelObject& wheel : Wheels) {
        engine::WheelCollider* collider = wheel.Wheel.Get();
        if (collider == nullptr) {
            continue;
        }
        if (wheel.ApplySteering) {
            // With the default 45 degrees, an input of -0.5 steers to -22.5.
            collider->steerAngle = SteeringAngle * MaxSteeringAngle;
        }
        if (wheel.ApplyTorque) {
            collider->motorTorque = motor * MotorTorque;
        }
        UpdateWheelVisuals(wheel);
    }
}

// Tests both references itself, since it can be called apart from UpdateWheelTorque and a wheel
// may have no model.
void VehicleController::UpdateWheelVisuals(WheelObject& wheel) {
    engine::WheelCollider* collider = wheel.Wheel.Get();
    engine::Transform* visual = wheel.WheelVisual.Get();
    if (collider == nullptr || visual == nullptr) {
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    collider->GetWorldPose(position, rotation);
    visual->SetPositionAndRotation(position, rotation);
}

void VehicleController::UpdateEngineAudio() {
    engine::AudioSource* audio = EngineAudio.Get();
    if (audio == nullptr || !EngineOn) {
        return;
    }
    // With MaxSpeed 30 the pitch is 0.5 at rest, 1.5 at 30 km/h and stays at 3 from 75 km/h up.
    const float pitch = engine::Math::Clamp(CurrentSpeed / MaxSpeed + 0.5f, -0.1f, 3.0f);
    // A MaxSpeed of 0 at rest divides 0 by 0; the check keeps a NaN from reaching the audio
    // source.
    if (std::isfinite(pitch)) {
        audio->SetPitch(pitch);
    }
}

void VehicleController::CheckOutOfBounds() {
    if (transform()->position().y < cOutOfBoundsHeight) {
        transform()->SetPosition(startPos);
    }
}

void VehicleController::CrankEngine() {
    // Update asks again each frame while the input is held. EngineOn stays false until the routine
    // ends, so crankingEngine is what stops a second routine meanwhile.
    if (crankingEngine || EngineOn) {
        return;
    }
    StartCoroutine(CrankEngineRoutine());
}

engine::Routine VehicleController::CrankEngineRoutine() {
    crankingEngine = true;
    if (engine::AudioSource* audio = EngineAudio.Get(); audio != nullptr && CrankSound) {
        audio->clip = CrankSound;
        audio->loop = false;
        audio->Play();
    }
    co_await engine::WaitForSeconds{CrankTime};
    // Fetched again because the source may have gone during the wait. Without an idle clip the
    // source is left as it is.
    if (engine::AudioSource* audio = EngineAudio.Get(); audio != nullptr && IdleSound) {
        audio->clip = IdleSound;
        audio->loop = true;
        audio->Play();
    }
    // The flags change only after this frame's updates, so the next Update is the first to see the
    // engine running.
    co_await engine::WaitForEndOfFrame{};
    crankingEngine = false;
    EngineOn = true;
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    // Written as a negated "greater than" so that a NaN speed also counts as no impact.
    if (!(collision.relativeVelocity().magnitude() > cImpactSpeed) || !CollisionSound) {
        return;
    }
    if (VRUtils* utils = VRUtils::Instance()) {
        utils->PlaySpatialClipAt(CollisionSound.Get(), collision.GetContact(0).point, 1.0f, 1.0f, 0.0f);
    }
}

void VehicleController::SetSteeringAngle(float angle) {
    ApplySteeringInput(angle);
}

void VehicleController::SetSteeringAngle(const engine::Vector2& input) {
    ApplySteeringInput(input.x);
}

void VehicleController::SetSteeringAngleInverted(float angle) {
    ApplySteeringInput(-angle);
}

void VehicleController::SetSteeringAngleInverted(const engine::Vector2& input) {
    ApplySteeringInput(-input.x);
}

void VehicleController::SetMotorTorqueInput(float input) {
    ApplyMotorInput(input);
}

void VehicleController::SetMotorTorqueInput(const engine::Vector2& input) {
    ApplyMotorInput(input.y);
}

void VehicleController::SetMotorTorqueInputInverted(float input) {
    ApplyMotorInput(-input);
}

void VehicleController::SetMotorTorqueInputInverted(const engine::Vector2& input) {
    ApplyMotorInput(-input.y);
}

// A rejected value leaves the previous input in force. Steering and motor share one flag, so only
// the first bad value of either is logged. The size is not checked: keeping to -1..1 is up to the
// caller.
bool VehicleController::AcceptInput(float value) {
    if (std::isfinite(value)) {
        return true;
    }
    WarnOnce(reportedBadInput, "VehicleController ignores a steering or motor input that is not a number.",
             this);
    return false;
}

void VehicleController::ApplySteeringInput(float value) {
    if (AcceptInput(value)) {
        SteeringAngle = value;
    }
}

void VehicleController::ApplyMotorInput(float value) {
    if (AcceptInput(value)) {
        MotorInput = value;
    }
}

}  // namespace Tovek
