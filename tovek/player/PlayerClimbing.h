#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/player/PlayerClimbingState.h"

namespace engine {
class CharacterController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Tovek {

class Climbable;
class Grabber;
class PlayerGravity;
class SmoothLocomotion;

/// On the player rig: moves the body by the hands while they grip climbable items. Stick movement
/// and gravity are off while any registered hand grips; late in each frame the body moves by the
/// last registered hand's motion relative to its grip point, through the locomotion's central move
/// for a character controller or by a velocity change for a rigid body.
class PlayerClimbing : public PlayerClimbingState {
public:
    /// The tracked controller transforms whose motion drives a character-controller climb.
    engine::Ref<engine::Transform> LeftControllerTransform;
    engine::Ref<engine::Transform> RightControllerTransform;
    /// Pulse the hand's controller when it starts gripping.
    bool ApplyHapticsOnGrab = true;
    float VibrateFrequency = 0.3f;
    float VibrateAmplitude = 0.1f;
    /// Seconds.
    float VibrateDuration = 0.1f;
    /// Output: a registered hand grips a climbable this frame.
    bool GrippingClimbable = false;
    /// Gain of the rigid-body climb.
    float ClimbingVelocity = 2000.0f;

    void VisitFields(engine::FieldVisitor& v) override;

    bool GrippingAtLeastOneClimbable() override;
    /// Registers a hand gripping `climbable`, whose transform receives the hand's grip marker.
    virtual void AddClimber(Climbable* climbable, Grabber* grabber);
    virtual void RemoveClimber(Grabber* grabber);
    /// The rig's locomotion drives a rigid body.
    bool IsRigidbodyPlayer();

    void Start() override;
    void LateUpdate() override;

protected:
    virtual void UpdateClimbing();

private:
    void OnGrabbedClimbable();
    void OnReleasedClimbable();
    void ApplyRigidbodyClimbing();
    // The last registered hand, when every registered hand exists and holds an item.
    Grabber* DrivingClimber() const;
    engine::Transform* ControllerTransformOf(const Grabber& grabber) const;

    // Run-time state
    std::vector<engine::Ref<Grabber>> climbers;
    bool wasGripping = false;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerGravity> playerGravity;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Vector3 climbMove;
    engine::Vector3 previousLeftControllerPosition;
    engine::Vector3 previousRightControllerPosition;
    engine::Vector3 controllerMoveAmount;
    bool rigidbodyPlayerKnown = false;
    bool rigidbodyPlayer = false;
};

}  // namespace Tovek
