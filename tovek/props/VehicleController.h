#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"

namespace Tovek {

class Grabbable;

/// One wheel of a vehicle: its collider, its model and whether it drives and steers.
struct WheelObject {
    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelVisual;
    bool ApplyTorque = false;
    bool ApplySteering = false;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// Drives wheel colliders from a steering and a motor input (set by scene events from the controls,
/// or the triggers while the steering wheel is held). The first motor input cranks the engine,
/// which then idles and hums with the speed.
class VehicleController : public engine::Behaviour {
public:
    /// N m at full motor input.
    float MotorTorque = 500.0f;
    /// km/h: reference speed of the engine pitch.
    float MaxSpeed = 30.0f;
    /// Degrees at full steering input.
    float MaxSteeringAngle = 45.0f;
    /// Read the triggers as throttle (right forward, left back) while the wheel is held.
    bool CheckTriggerInput = true;
    engine::Ref<Grabbable> SteeringGrabbable;
    bool EngineOn = false;
    /// Seconds of cranking before idling.
    float CrankTime = 0.1f;
    engine::Ref<engine::Text> SpeedLabel;
    engine::Ref<engine::AudioSource> EngineAudio;
    engine::Ref<engine::AudioClip> IdleSound;
    engine::Ref<engine::AudioClip> CrankSound;
    engine::Ref<engine::AudioClip> CollisionSound;
    /// -1..1.
    float SteeringAngle = 0.0f;
    /// -1..1.
    float MotorInput = 0.0f;
    /// km/h.
    float CurrentSpeed = 0.0f;
    std::vector<WheelObject> Wheels;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void SetMotorTorqueInputInverted(float input);
    virtual void GetTorqueInputFromTriggers();
    virtual void UpdateWheelVisuals(WheelObject& wheel);
    virtual void CheckOutOfBounds();
    virtual void SetSteeringAngleInverted(float angle);
    /// Y of the vector.
    virtual void SetMotorTorqueInput(const engine::Vector2& input);
    /// X of the vector.
    virtual void SetSteeringAngle(const engine::Vector2& input);
    virtual void SetSteeringAngleInverted(const engine::Vector2& input);
    virtual void SetSteeringAngle(float angle);
    virtual void UpdateEngineAudio();
    virtual void SetMotorTorqueInputInverted(const engine::Vector2& input);
    virtual void UpdateWheelTorque();
    virtual void SetMotorTorqueInput(float input);
    virtual void CrankEngine();

    bool Cranking() const { return crankingEngine; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine CrankEngineRoutine();
    // Inputs that are not finite are ignored (logged once).
    bool AcceptInput(float value);
    void ApplySteeringInput(float value);
    void ApplyMotorInput(float value);

    // Run-time state
    engine::Vector3 startPos;
    engine::Ref<engine::Rigidbody> rb;
    bool holdingWheel = false;
    bool wasHoldingWheel = false;
    bool crankingEngine = false;
    // The speed the label shows, so it is rewritten only when it changes.
    float labelSpeed = -1.0f;
    bool reportedBadInput = false;
};

}  // namespace Tovek
