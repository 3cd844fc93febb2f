#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Rigidbody;

namespace detail {
struct JointState;
class PhysicsImpl;
}  // namespace detail

/// {min, max} in degrees with a bounciness (0 to 1).
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0.0f;
    void VisitFields(FieldVisitor& v);
};

/// A spring toward `targetPosition` (degrees on a hinge).
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
    void VisitFields(FieldVisitor& v);
};

/// Drives a hinge toward `targetVelocity` (degrees/s) with at most `force` (N m).
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
    void VisitFields(FieldVisitor& v);
};

/// A spring toward a drive target; `maximumForce` caps it.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
    void VisitFields(FieldVisitor& v);
};

/// A limit in metres (linear) or degrees (angular).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
    void VisitFields(FieldVisitor& v);
};

/// A spring that softens a limit.
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    void VisitFields(FieldVisitor& v);
};

enum class JointKind { Fixed = 0, Hinge = 1, Spring = 2, Configurable = 3 };

/// A link between the body on this object and `connectedBody`, or the world when that is null.
/// The joint frame's X is `axis`, its Y `secondaryAxis`, both in the object's local frame. The rest
/// pose is the relative pose when the joint was made or its connected body last set.
class Joint : public Component {
public:
    ~Joint() override;

    /// Adds a dynamic body (with a warning) when the object has none.
    static void AddRequiredComponents(GameObject& object);

    Vector3 axis = Vector3::right;
    Vector3 secondaryAxis = Vector3::up;
    /// Force threshold (N); the joint breaks when a step's impulse exceeds it x fixedDeltaTime.
    float breakForce = std::numeric_limits<float>::infinity();
    /// Torque threshold (N m), likewise.
    float breakTorque = std::numeric_limits<float>::infinity();
    /// Off: the two joined bodies do not collide.
    bool enableCollision = false;
    /// Stored; the solver has no equivalent.
    bool enablePreprocessing = true;
    /// Stored; the solver has no per-joint mass scaling.
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;

    void VisitFields(FieldVisitor& v) override;

    Rigidbody* connectedBody() const;
    /// Captures the current relative pose as the rest pose (and the anchor, when automatic).
    void SetConnectedBody(Rigidbody* body);
    /// In the object's local frame.
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    /// In the connected body's local frame, or a world point when there is none.
    const Vector3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    /// The force and torque the joint applied in the last step (N, N m).
    Vector3 currentForce() const;
    Vector3 currentTorque() const;

    JointKind jointKind() const { return kind_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Joint(JointKind kind);
    /// Settings changed: the constraint is rebuilt at the next step.
    void MarkDirty();

private:
    friend class detail::PhysicsImpl;
    void RecomputeConnectedAnchor();

    JointKind kind_;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    std::unique_ptr<detail::JointState> state_;
};

}  // namespace engine
