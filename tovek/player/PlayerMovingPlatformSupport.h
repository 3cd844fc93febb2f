#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace Tovek {

class MovingPlatform;
class SmoothLocomotion;

/// On the player rig: measures the ground under the body every physics step and, while the body
/// stands on a moving platform, parents it to the platform or carries it by the platform's
/// displacement through the locomotion's central move.
class PlayerMovingPlatformSupport : public engine::Behaviour {
public:
    /// Layers the ground ray hits.
    engine::LayerMask GroundedLayers;
    /// Output: metres from the body's bottom to the ground, 9999 when nothing is below.
    float DistanceFromGround = 0.0f;
    /// Output: the platform under the body.
    engine::Ref<MovingPlatform> CurrentPlatform;

    void VisitFields(engine::FieldVisitor& v) override;

    virtual void CheckMovingPlatform();
    virtual void UpdateDistanceFromGround();
    virtual void UpdateCurrentPlatform();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Run-time state
    engine::RaycastHit groundHit;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<engine::Transform> parentAtStart;
    bool onPlatform = false;
    bool parentedToPlatform = false;
    engine::Ref<engine::GameObject> lastGroundObject;
};

}  // namespace Tovek
