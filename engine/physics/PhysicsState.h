#pragma once

// Private to engine/physics: what the simulation keeps for each physics component.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

class PhysicsImpl;

/// What a collision object stands for: a body's compound or a single collider.
struct ObjectTag {
    PhysicsImpl* impl = nullptr;
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
    // Layers of the object's colliders, and the layers those collide with (broadphase test).
    uint32_t layerBits = 0;
    uint32_t collideBits = 0;
    Collider* ColliderAt(int childIndex) const;
};

inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

enum class Placement { None, Compound, Own };

struct alignas(64) ColliderState {
    // What every step reads of every collider comes first, on one cache line: the settings as
    // last read. The shape's numbers (a change rebuilds it) compare by bits.
    ShapeKey key;
    int layer = 0;
    float friction = 0.0f;
    float bounciness = 0.0f;
    bool keyValid = false;
    bool trigger = false;
    // Whether the next sync must visit it (its transform was heard).
    bool pending = false;
    // Contact material as last read: a plain one (friction at rest and sliding alike, averaged with
    // the other side's) lets Bullet combine the pair without the per-point callback.
    bool materialRead = false;
    bool plainMaterial = false;

    uint32_t id = 0;
    // Moves on whenever the collider's pairs are forgotten, which leaves their records stale.
    uint32_t epoch = 0;
    bool registered = false;
    Placement placement = Placement::None;
    Rigidbody* owner = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    // The pose Sync compares against to see a move. A root's local values stand for its pose, so
    // reading them needs no matrix; other transforms keep their world matrix.
    bool poseValid = false;
    bool poseIsRoot = false;
    Matrix4x4 matrix;
    Vector3 rootPosition;
    Quaternion rootRotation;
    Vector3 rootScale;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Vector3 scaleColumns;
    bool warnedConcave = false;
    // The collider's transform in the world's watch list.
    uint32_t watch = ~0u;
    // Ignored pairs the collider is in.
    int ignores = 0;
    // The shape's pose relative to its collider's transform (centre offset, axis), scale included.
    btTransform shapeOffset = btTransform::getIdentity();
};

struct alignas(64) BodyState {
    // What every step reads of every body comes first, on one cache line.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Settings as last given to the simulation.
    float appliedMass = -1.0f;
    int appliedKinematic = -1;
    int appliedConstraints = -1;
    int appliedDetection = -1;
    int appliedDetect = -1;
    bool registered = false;
    bool compoundDirty = true;
    bool childPosesDirty = false;
    // Whether the next sync must visit it (its transform was heard).
    bool pending = false;
    // A child's contact material, layer or ignores changed since the compound's were last judged.
    bool materialDirty = false;

    ObjectTag tag;
    std::vector<Collider*> children;
    // Triggers on their own objects that follow this body, and the built joints that hold it.
    std::vector<Collider*> followers;
    std::vector<Joint*> joints;
    // Place in the world's roster of bodies.
    uint64_t order = 0;
    // The body's transform in the world's watch list.
    uint32_t watch = ~0u;
    // The step whose pose was last written to the transform.
    uint64_t writtenAt = 0;
    btTransform comLocal = btTransform::getIdentity();
    bool customCenterOfMass = false;
    Vector3 customCenter;
    Vector3 inertia{1.0f, 1.0f, 1.0f};
    // The mass the inertia was computed for.
    float inertiaMass = 1.0f;
    // The transform pose last given to or taken from the simulation: local values for a root
    // object, world values otherwise (see RecordPose).
    bool lastIsRoot = false;
    Vector3 lastPosition;
    Quaternion lastRotation;
    bool moveTarget = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 pendingLinear;
    Vector3 pendingAngular;
    // Velocities entering the solver, for contact reports.
    Vector3 solverLinear;
    Vector3 solverAngular;
    btTransform stepStartPose = btTransform::getIdentity();
};

struct JointState {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    uint64_t order = 0;
    btJointFeedback feedback;
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    bool registered = false;
    bool framesDirty = true;
    bool restCaptured = false;
    // The joint frame's rest rotation in the connected body's frame (or the world's).
    Quaternion restRotation;
    Vector3 lastForce;
    Vector3 lastTorque;
};

/// The key of an unordered pair of collider ids.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

}  // namespace engine::detail
