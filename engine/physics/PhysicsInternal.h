#pragma once

// Private to engine/physics: the simulation's Bullet side. Other modules include only the public
// headers.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Roster.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SimulationWorld.h"

namespace engine {
class World;
class Joint;
class WheelCollider;
class CharacterController;
}  // namespace engine

namespace engine::detail {

/// The world's simulation: registers the physics components, brings Bullet up to date with them
/// (sync) and runs the step. The pair filter, shape building, contact and trigger tracking and the
/// queries are pieces of their own that it holds.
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

    // Queries and placement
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
    SimulationDispatcher dispatcher_;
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
    // The list's change count the bodies were taken at, plus one (zero: never).
    uint64_t awakeBodiesAt_ = 0;
    float lastStep_ = 0.02f;
    uint64_t steps_ = 0;

    ContactTracker contacts_{*this, dispatcher_};
    PhysicsQueries queries_{*this, dynamics_, broadphase_};
};

/// The physics of a component's world; made on first use, except while the world quits (then none
/// is made, so teardown never creates a system).
PhysicsImpl* ImplOf(const Component& component);

}  // namespace engine::detail
