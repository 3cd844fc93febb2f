#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Tovek {

class GrabbablesInTrigger;

/// How the probe finds candidates: its own trigger, a ray or a sphere cast along its forward axis.
enum class PhysicsCheckType { Trigger = 0, Raycast = 1, Spherecast = 2 };
ENGINE_ENUM_VALUES(PhysicsCheckType, 0, 1, 2)

/// A probe, normally on a child of the hand, that feeds remote candidates into a hand's detector.
class RemoteGrabber : public engine::Behaviour {
public:
    Tovek::PhysicsCheckType PhysicsCheckType = Tovek::PhysicsCheckType::Trigger;
    /// In Trigger mode, makes the parent detector require a clear line of sight.
    bool TriggerRequiresRaycast = true;
    /// Metres.
    float RaycastLength = 20.0f;
    float SphereCastLength = 20.0f;
    float SphereCastRadius = 0.05f;
    /// Layers the ray tests (the sphere cast uses the default layers).
    engine::LayerMask RemoteGrabLayers = ~0;
    engine::Ref<GrabbablesInTrigger> ParentGrabber;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void RemovePreviousHitObject();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ObjectHit(engine::Collider* collider);

    // Run-time state
    engine::Ref<engine::Collider> previousHit;
};

}  // namespace Tovek
