#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RaycastHit;
enum class QueryTriggerInteraction;

namespace detail {
struct BodyState;
class PhysicsImpl;
}  // namespace detail

/// How AddForce and its relatives change the velocity: Force dv = F dt / m, Impulse dv = J / m,
/// VelocityChange dv = v, Acceleration dv = a dt.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
ENGINE_ENUM_VALUES(ForceMode, 0, 1, 2, 5)

/// Frozen axes, as bits; world axes for positions and rotations.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}
/// Stored by number; any combination of the bits is valid, so the loader takes every number.
inline std::span<const int> EnumValues(RigidbodyConstraints) {
    static constexpr auto values = [] {
        std::array<int, 64> all{};
        for (int i = 0; i < 64; ++i) {
            all[i] = i * 2;
        }
        return all;
    }();
    return values;
}

/// Dynamic bodies in the continuous modes use swept detection; kinematic bodies store the mode
/// and act as Discrete.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};
ENGINE_ENUM_VALUES(CollisionDetectionMode, 0, 1, 2, 3)

/// Stored and restored only.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
ENGINE_ENUM_VALUES(RigidbodyInterpolation, 0, 1, 2)

/// A simulated body. Its shape is the compound of the colliders on its object and on descendants
/// without a body of their own. Settings written between steps take effect at the next step.
class Rigidbody : public Component {
public:
    static constexpr bool cDisallowMultiple = true;

    Rigidbody();
    ~Rigidbody() override;

    /// kg, > 0 (smaller values are raised to 1e-7).
    float mass = 1.0f;
    /// 1/s: each step v <- (v + g dt) * max(0, 1 - drag dt).
    float drag = 0.0f;
    /// 1/s, the same law for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Follows its transform and its moves, pushes dynamic bodies, reads zero velocity.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// rad/s, enforced after every step; the project's default for new bodies.
    float maxAngularVelocity = 7.0f;
    /// Off: the body takes part in no contacts or triggers (queries still see it).
    bool detectCollisions = true;

    void VisitFields(FieldVisitor& v) override;

    /// m/s, world frame. Zero on a kinematic body. A write wakes the body, is read back at once
    /// and is used by the next step (ignored on kinematic bodies).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// rad/s, world frame; as velocity.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    /// The velocity at the start of the last step, before gravity, forces and contacts; what an
    /// enter handler should read for "how fast did it arrive".
    Vector3 preStepVelocity() const { return preStepVelocity_; }

    /// The body pose (the object's pose). A write teleports at once; the transform follows at the
    /// next step.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// Kinematic: a target reached by the next step, pushing what is in the way. Dynamic: placed
    /// there at the next step keeping its velocity. The last call before the step wins.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// Body space. Defaults to the centre of the colliders (by volume); a write fixes it.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    /// Back to the colliders' centre.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// kg m^2 about the principal axes.
    Vector3 inertiaTensor() const;
    /// The principal axes' rotation relative to the body.
    Quaternion inertiaTensorRotation() const;

    /// Applied at the next step; ignored on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// The force given in the body's local frame.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Linear part as AddForce, angular dw = I^-1 (r x dP) with r from the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Along (centre of mass - (explosionPosition - (0, upwardsModifier, 0))), scaled by
    /// 1 - d / radius (0 beyond the radius; radius 0 means the full force), at the centre of mass.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// World velocity of a point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    /// The point of the body's colliders' bounds nearest to `position`.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    /// Sweeps the body's colliders along `direction`; the nearest hit of anything else.
    bool SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance = 1e30f,
                   QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction{});

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsImpl;
    std::unique_ptr<detail::BodyState> state_;
    Vector3 preStepVelocity_;
};

}  // namespace engine
