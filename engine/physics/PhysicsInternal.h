#pragma once

// Private to engine/physics: the simulation's Bullet side. Other modules include only the public
// headers.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SimulationWorld.h"

namespace engine {
class World;
class Joint;
class WheelCollider;
class CharacterController;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

class PhysicsImpl;

/// Physics components in the order they joined, kept sorted by a number each one holds, so that
/// removal is a binary search rather than a scan: a removed entry leaves a hole, which loops skip
/// and Compact closes once holes make up half the list. Entries may be removed, and appended, while a
/// loop walks the list by index; Compact runs only where none does.
template <class T>
class Roster {
public:
    void Add(uint64_t order, T* item) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                                   [](uint64_t o, const Entry& e) { return o < e.order; });
        if (at != entries_.begin() && std::prev(at)->order == order && std::prev(at)->item == nullptr) {
            std::prev(at)->item = item;
            --holes_;
            return;
        }
        entries_.insert(at, Entry{order, item});
    }
    void Remove(uint64_t order) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        if (at != entries_.end() && at->order == order && at->item != nullptr) {
            at->item = nullptr;
            ++holes_;
        }
    }
    void Compact() {
        if (holes_ * 2 > entries_.size()) {
            std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
            holes_ = 0;
        }
    }
    void Clear() {
        entries_.clear();
        holes_ = 0;
    }
    bool Empty() const { return entries_.size() == holes_; }
    /// Null when nothing of that number is listed.
    T* Find(uint64_t order) const {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        return at != entries_.end() && at->order == order ? at->item : nullptr;
    }
    /// Slots, holes included: a loop by index reads each with At and skips nulls.
    size_t Slots() const { return entries_.size(); }
    T* At(size_t slot) const { return entries_[slot].item; }

    class Iterator {
    public:
        Iterator(const Roster& roster, size_t slot) : roster_(&roster), slot_(slot) { Skip(); }
        T* operator*() const { return roster_->entries_[slot_].item; }
        Iterator& operator++() {
            ++slot_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return slot_ != other.slot_; }

    private:
        void Skip() {
            while (slot_ < roster_->entries_.size() && roster_->entries_[slot_].item == nullptr) {
                ++slot_;
            }
        }
        const Roster* roster_;
        size_t slot_;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, entries_.size()); }

private:
    struct Entry {
        uint64_t order;
        T* item;
    };
    std::vector<Entry> entries_;
    size_t holes_ = 0;
};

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

struct ColliderState {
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
    ShapeKey key;
    bool keyValid = false;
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
    int layer = 0;
    bool trigger = false;
    bool warnedConcave = false;
    // The collider's transform in the world's watch list, and whether the next sync must visit it.
    uint32_t watch = ~0u;
    bool pending = false;
    // Contact material as last read: a plain one (friction at rest and sliding alike, averaged with
    // the other side's) lets Bullet combine the pair without the per-point callback.
    bool materialRead = false;
    bool plainMaterial = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    // Ignored pairs the collider is in.
    int ignores = 0;
    // The shape's pose relative to its collider's transform (centre offset, axis), scale included.
    btTransform shapeOffset = btTransform::getIdentity();
};

struct BodyState {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::vector<Collider*> children;
    // Triggers on their own objects that follow this body, and the built joints that hold it.
    std::vector<Collider*> followers;
    std::vector<Joint*> joints;
    bool registered = false;
    // Place in the world's roster of bodies.
    uint64_t order = 0;
    bool compoundDirty = true;
    bool childPosesDirty = false;
    // The body's transform in the world's watch list, and whether the next sync must visit it.
    uint32_t watch = ~0u;
    bool pending = false;
    // A child's contact material, layer or ignores changed since the compound's were last judged.
    bool materialDirty = false;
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
    // Settings as last given to the simulation.
    float appliedMass = -1.0f;
    int appliedKinematic = -1;
    int appliedConstraints = -1;
    int appliedDetection = -1;
    int appliedDetect = -1;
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

/// The world's simulation and everything the physics components share.
class PhysicsImpl final : public TransformWatcher {
public:
    explicit PhysicsImpl(World& world);
    ~PhysicsImpl();
    PhysicsImpl(const PhysicsImpl&) = delete;
    PhysicsImpl& operator=(const PhysicsImpl&) = delete;

    World& world;
    Vector3 gravity;
    bool queriesHitTriggers = true;
    PairFilter pairFilter;

    // Components
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ForgetCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    static ColliderState& State(Collider& c) { return *c.state_; }
    static const ColliderState& State(const Collider& c) { return *c.state_; }
    static BodyState& State(Rigidbody& b) { return *b.state_; }
    static const BodyState& State(const Rigidbody& b) { return *b.state_; }
    static JointState& State(Joint& j);
    /// Records the collider's or body's current transform pose as seen, so that a move the
    /// simulation made itself is not taken for a write by code at the next sync.
    static void RecordPose(ColliderState& state, const Transform& transform);
    static void RecordPose(BodyState& state, const Transform& transform);
    static std::unique_ptr<ColliderState> MakeColliderState();
    static std::unique_ptr<BodyState> MakeBodyState(Rigidbody& body);
    static std::unique_ptr<JointState> MakeJointState();

    /// Wakes a body; whatever wakes one outside the simulation's own passes goes through here.
    void Wake(btRigidBody& body) { dynamics_.Wake(body); }
    /// A body the next step must visit, asleep or not (a pending move).
    void List(btRigidBody& body) { dynamics_.List(body); }

    void UpdateAabb(btCollisionObject& object) {
        if (object.getBroadphaseHandle() != nullptr) {
            dynamics_.updateSingleAabb(&object);
        }
    }

    // Filtering
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    void LayerMatrixChanged();
    void RefreshPairs(const Collider& collider);
    /// Runs the broadphase filter again for everything the object overlaps (layer, matrix and
    /// detectCollisions changes).
    void Refilter(btCollisionObject& object);
    void RefilterPairs(const Collider& collider);

    // The step
    /// Brings the simulation up to date with the components: at a step every collider's and body's
    /// settings, otherwise only what moved or was flagged since.
    void Sync(bool forStep, float deltaTime);
    /// The next sync visits it: a new collider, a body whose compound or children changed.
    void FlagCollider(Collider& collider);
    void FlagBody(Rigidbody& body);
    void Step(float deltaTime);
    void Shutdown();

    PhysicsQueries& queries() { return queries_; }
    const PhysicsQueries& queries() const { return queries_; }
    /// The collider's shape pose in the world, from its transform.
    btTransform ShapeWorldPose(const Collider& collider) const;
    /// The pose the simulation holds: a body child follows its body, which a teleport moves
    /// before the transform does. Queries use this one.
    btTransform SimulatedPose(const Collider& collider) const;
    Rigidbody* AttachedBody(const Collider& collider) const;
    void PlaceController(CharacterController& controller);

    // Buffers the queries of the Physics functions reuse.
    std::vector<Collider*> scratchColliders;
    std::vector<RaycastHit> scratchHits;

private:
    friend struct ObjectTag;
    void Regroup();
    void Detach(Collider& collider);
    void Attach(Collider& collider, Placement placement, Rigidbody* owner);
    Rigidbody* FindOwner(const Collider& collider) const;
    bool BuildShape(Collider& collider);
    void RebuildCompound(Rigidbody& body);
    void UpdateChildPoses(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);
    void SyncBodyPose(Rigidbody& body);
    void ApplyPending(Rigidbody& body, float dt);
    void ApplyJoints(float dt);
    void BuildJoint(Joint& joint);
    void DropJoint(Joint& joint);
    // Lists a built joint with the bodies it holds.
    void HoldJoint(Joint& joint);
    void DropJointsOf(Rigidbody& body);
    void ConfigureJoint(Joint& joint);
    void CheckBreaks();
    void ApplyWheels(float dt);
    void WriteBack();
    /// The bodies that may be awake, in roster order: a step visits only these.
    const std::vector<Rigidbody*>& AwakeBodies();
    void PlaceOwnObject(Collider& collider);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    SimulationSolver solver_;
    SimulationWorld dynamics_;

    // Colliders by id (their creation order), bodies and joints by the order they joined.
    Roster<Collider> colliders_;
    Roster<Rigidbody> bodies_;
    Roster<Joint> joints_;
    uint64_t nextOrder_ = 1;
    std::vector<WheelCollider*> wheels_;
    bool groupsDirty_ = true;
    uint64_t syncedHierarchy_ = ~0ull;
    uint64_t syncedLayers_ = ~0ull;

    // Transforms that colliders or bodies stand on, watched so that a sync visits only those that
    // changed. Slots are reused; the transforms heard since the last sync are listed by slot.
    struct Watched {
        Ref<Transform> transform;
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
    };
    void TransformChanged(Transform& transform) override { heard_.push_back(transform.watchSlot()); }
    uint32_t Watch(Transform& transform);
    void Unwatch(uint32_t slot);
    void TakeHeard();
    void SyncCollider(Collider& collider, bool layersChanged);
    void SyncBody(Rigidbody& body, bool forStep);
    // Contacts of an object whose colliders are all plain, alike and on one layer, with no ignored
    // pair, need no callback: Bullet averages the values the object carries.
    void ContactMaterialChanged(Collider& collider);
    static void UpdateContactMaterial(btCollisionObject& object, std::span<Collider* const> colliders);
    std::vector<Watched> watched_;
    std::vector<uint32_t> freeWatches_;
    std::vector<uint32_t> heard_;
    std::vector<Collider*> pendingColliders_;
    // Read once: every collider without a material of its own uses it.
    const PhysicsMaterial* defaultMaterial_ = nullptr;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Rigidbody*> awakeBodies_;
    float lastStep_ = 0.02f;
    uint64_t steps_ = 0;

    ContactTracker contacts_{*this, dispatcher_};
    PhysicsQueries queries_{*this, dynamics_, broadphase_};
};

/// The physics of a component's world; made on first use, except while the world quits (then none
/// is made, so teardown never creates a system).
PhysicsImpl* ImplOf(const Component& component);

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

}  // namespace engine::detail
