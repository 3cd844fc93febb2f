#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class FieldVisitor;
class FixedJoint;
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Grabbable;

/// Makes a sharp item stick into a body it strikes hard enough. The body is fixed to a helper
/// object that a joint holds on the item's local Y axis; moving that joint's connected anchor along
/// Y sets the depth, which follows the body, resists the hand that pulls, and lets go when the body
/// is pulled out past BreakDistance or disappears.
class PunctureCollider : public engine::Behaviour {
public:
    /// Contact strength (impulse over the physics step) that must be exceeded to stick.
    float FRequiredPenetrationForce = 150.0f;
    /// Metres: the shallowest depth, and the depth right after sticking.
    float MinPenetration = 0.01f;
    /// Metres: the deepest depth.
    float MaxPenetration = 0.2f;
    /// Metres of pull that release the body; 0 never breaks.
    float BreakDistance = 0.2f;

    // Public state
    bool HasPunctured = false;
    engine::Ref<engine::GameObject> PuncturedObject;
    /// Metres the body sits out of its place along the item's Y axis, measured each physics step.
    float PunctureValue = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void AdjustJointMass();
    virtual void MovePunctureUp();
    virtual void DoPuncture(engine::Collider* collider, const engine::Vector3& point);
    /// A target that moves with a kinematic body, or that is marked static, is never stuck.
    virtual bool CanPunctureObject(engine::Collider& target);
    virtual void MovePunctureDown();
    virtual void ApplyResistanceForce();
    virtual void UpdatePunctureValue();
    virtual void CheckBreakDistance();
    virtual void CheckPunctureRelease();

    void ReleasePuncture();
    /// Metres of depth, kept within [MinPenetration, MaxPenetration].
    void SetPenetration(float depth);

    /// The helper's joint to the item; none while free.
    engine::ConfigurableJoint* HelperJoint() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void MoveAnchorY(float delta);
    void SetAnchorY(float y);

    // Run-time state
    float previousPunctureValue = 0.0f;
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<engine::Collider> stuckCollider;
    std::vector<engine::Ref<engine::Collider>> ownColliders;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::GameObject> jointHelper;
    engine::Ref<engine::Rigidbody> jointHelperBody;
    engine::Ref<engine::ConfigurableJoint> helperJoint;
    engine::Ref<Grabbable> thisGrabbable;
    engine::Ref<engine::FixedJoint> stuckJoint;
    float startAnchorY = 0.0f;
    float shallowestAnchorY = 0.0f;
    float deepestAnchorY = 0.0f;
};

}  // namespace Tovek
