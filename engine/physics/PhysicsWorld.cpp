/*
 * Keeps a Bullet world in agreement with the engine's transforms and components, and runs the
 * simulation step on it. Registered colliders and bodies have their transforms watched, and
 * changes gather in pending lists that Sync drains: colliders first, then regrouping under their
 * bodies, then the bodies. Step builds on that order: sync, joints and wheels, pending velocities
 * and gravity, the solver, poses written back, broken joints, contact events. Swapping a shape or
 * rebuilding a compound first drops the cached pairs, because Bullet keeps contact data made for
 * the old shape.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactMaterial.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsImpl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float deltaTime) {
    impl_->Step(deltaTime);
}
void PhysicsWorld::OnWorldShutdown() {
    impl_->Shutdown();
}
// Outside a step only flagged colliders and bodies are visited. Body settings such as mass or
// constraints wait for the next step, unless a compound is rebuilt here, which applies them as
// well.
void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false, 0.0f);
}

// Null only when there is no current world.
PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world != nullptr ? &world->GetSystem<PhysicsWorld>() : nullptr;
}

namespace detail {

namespace {

// Set as both group and mask, all bits let any pair through a group test, which leaves the choice
// of pairs to pairFilter.
constexpr int cAllFilter = -1;

// Bits, not values: a NaN equals the same NaN, so a broken pose does not read as a new move on
// each visit, while 0.0 and -0.0 count as different and cost at most one needless update.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

bool IsZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Compares the unused fourth components too, so a transform equal to identity in value may still
// fail. A miss only sends WriteBack down its general path, which gives the same pose with more
// arithmetic.
bool IsIdentity(const btTransform& t) {
    static const btTransform identity = btTransform::getIdentity();
    return std::memcmp(&t, &identity, sizeof(btTransform)) == 0;
}

// Starts at 1, so the 0 in a fresh ColliderState stands for no id. All PhysicsImpl instances share
// the counter, and a higher id means a later creation.
uint32_t g_nextColliderId = 1;

}  // namespace

// Maps a child index from Bullet back to a collider. The index equals the position in the children
// list because RebuildCompound adds the shapes in that order, so the two match once a changed
// compound has been rebuilt. With several children, an index out of range, such as -1, gives null.
Collider* ObjectTag::ColliderAt(int childIndex) const {
    if (body != nullptr) {
        const auto& children = PhysicsImpl::State(*body).children;
        // A body of one collider may use its shape directly, without child indices.
        if (children.size() == 1) {
            return children.front();
        }
        return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex]
                                                                                 : nullptr;
    }
    return collider;
}

PhysicsImpl::PhysicsImpl(World& inWorld)
    : world(inWorld), dispatcher_(&config_), dynamics_(&dispatcher_, &broadphase_, &solver_, &config_) {
    const ProjectSettings& settings = ProjectSettings::Current();
    gravity = settings.gravity;
    queriesHitTriggers = settings.queriesHitTriggers;
    pairFilter.layerMatrix = settings.layerCollisionMatrix;
    // The world's own gravity stays zero: ApplyPending adds gravity times dt to each body's
    // velocity, which is what lets a body opt out through useGravity.
    dynamics_.setGravity(btVector3(0, 0, 0));
    // Only moving objects are re-bounded each step: static and sleeping ones keep their bounds, and
    // whatever moves them outside the step updates those at once (Bullet would otherwise hand every
    // static object back to the broadphase's moving set each step).
    dynamics_.setForceUpdateAllAabbs(false);
    // The cache keeps this address, so pairFilter has to stay in place for as long as the
    // broadphase may ask it.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    InstallContactCallbacks();
    defaultMaterial_ = &DefaultMaterial();
}

// After OnWorldShutdown this is a second run, which finds the rosters and lists already empty.
PhysicsImpl::~PhysicsImpl() {
    Shutdown();
}

// The order matters. Joints go first because their constraints refer to the bodies. Colliders are
// detached while the bodies are still registered, since detaching edits the owner's lists. The
// bodies leave the Bullet world last.
void PhysicsImpl::Shutdown() {
    for (Joint* joint : joints_) {
        DropJoint(*joint);
    }
    for (Collider* collider : colliders_) {
        Detach(*collider);
        State(*collider).registered = false;
    }
    colliders_.Clear();
    for (Watched& watched : watched_) {
        // Only a watch that still names this object is cleared: the transform may be gone, or
        // something else may be watching it by now.
        if (Transform* transform = watched.transform.Get();
            transform != nullptr && transform->watcher() == this) {
            transform->Watch(nullptr, 0);
        }
    }
    watched_.clear();
    freeWatches_.clear();
    heard_.clear();
    // Cleared after the detaching above, because Detach flags the owning bodies and would fill
    // pendingBodies_ again.
    pendingColliders_.clear();
    pendingBodies_.clear();
    for (Rigidbody* body : bodies_) {
        BodyState& state = State(*body);
        if (state.body->isInWorld()) {
            dynamics_.removeRigidBody(state.body.get());
        }
        state.registered = false;
    }
    bodies_.Clear();
    joints_.Clear();
    wheels_.clear();
    contacts_.Clear();
}

// ---- registration ----

void PhysicsImpl::RecordPose(ColliderState& state, const Transform& transform) {
    state.poseValid = true;
    // Which of the two forms was stored is recorded as well. When a transform gains or loses its
    // parent, SyncCollider sees the mismatch and treats the collider as new, so a matrix is not
    // compared with a stale one.
    state.poseIsRoot = transform.parent() == nullptr;
    if (state.poseIsRoot) {
        state.rootPosition = transform.localPosition();
        state.rootRotation = transform.localRotation();
        state.rootScale = transform.localScale();
    } else {
        state.matrix = transform.localToWorldMatrix();
    }
}

// To be called after each exchange of poses with the simulation. SyncBodyPose returns early while
// the transform still holds these bits; without the record, a pose written by WriteBack would look
// like a move from outside and wake the body once its transform is heard.
void PhysicsImpl::RecordPose(BodyState& state, const Transform& transform) {
    state.lastIsRoot = transform.parent() == nullptr;
    state.lastPosition = state.lastIsRoot ? transform.localPosition() : transform.position();
    state.lastRotation = state.lastIsRoot ? transform.localRotation() : transform.rotation();
}

std::unique_ptr<ColliderState> PhysicsImpl::MakeColliderState() {
    auto state = std::make_unique<ColliderState>();
    // The id stays with the state through removal and re-adding. It orders the children of a
    // compound and the visits of a sync, and forms the key of a pair.
    state->id = g_nextColliderId++;
    return state;
}

std::unique_ptr<BodyState> PhysicsImpl::MakeBodyState(Rigidbody& body) {
    auto state = std::make_unique<BodyState>();
    state->compound = std::make_unique<btCompoundShape>(true, 0);
    // Mass and inertia are placeholders. ApplyBodySettings sets the real ones before it adds the
    // body to the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, state->compound.get(), btVector3(1, 1, 1));
    state->body = std::make_unique<btRigidBody>(info);
    state->tag.body = &body;
    // Bullet holds a bare pointer into the state, so the state must keep its heap address for as
    // long as the body exists.
    state->body->setUserPointer(&state->tag);
    state->body->setCollisionFlags(state->body->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Drag is applied by ApplyPending, so Bullet's damping must not slow the body a second time.
    state->body->setDamping(0.0f, 0.0f);
    // addRigidBody hands the world's gravity to bodies without this flag.
    state->body->setFlags(state->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    state->body->setGravity(btVector3(0, 0, 0));
    return state;
}

// Adding twice does nothing. No shape or Bullet object is made here: the collider is flagged, and
// the next sync builds its shape and places it.
void PhysicsImpl::AddCollider(Collider& collider) {
    ColliderState& state = State(collider);
    if (state.registered) {
        return;
    }
    state.registered = true;
    state.tag.impl = this;
    // Creation order keeps overlap results and event order stable.
    colliders_.Add(state.id, &collider);
    state.watch = Watch(*collider.transform());
    watched_[state.watch].colliders.push_back(&collider);
    // A pose kept from an earlier registration may match the transform; clearing the flag makes
    // the next sync treat the collider as moved anyway.
    state.poseValid = false;
    FlagCollider(collider);
    groupsDirty_ = true;
}

// Takes the collider out of the simulation but keeps its shape, its id and its ignored pairs, so
// it can be added again. ForgetCollider drops the ignored pairs too.
void PhysicsImpl::RemoveCollider(Collider& collider) {
    ColliderState& state = State(collider);
    if (!state.registered) {
        return;
    }
    state.registered = false;
    Detach(collider);
    colliders_.Remove(state.id);
    ContactTracker::PurgePairs(collider);
    groupsDirty_ = true;
    std::erase(watched_[state.watch].colliders, &collider);
    Unwatch(state.watch);
    state.watch = ~0u;
    // The list holds bare pointers, so an entry must not outlive the registration.
    if (state.pending) {
        state.pending = false;
        std::erase(pendingColliders_, &collider);
    }
}

void PhysicsImpl::ForgetCollider(Collider& collider) {
    RemoveCollider(collider);
    // Each partner loses one ignored pair. A partner whose count falls from 1 to 0 may qualify for
    // a plain contact material again, so its object is judged anew.
    pairFilter.ForgetIgnoresOf(State(collider).id, [this](uint32_t otherId) {
        if (Collider* other = colliders_.Find(otherId)) {
            --State(*other).ignores;
            ContactMaterialChanged(*other);
        }
    });
}

void PhysicsImpl::AddBody(Rigidbody& body) {
    BodyState& state = State(body);
    if (state.registered) {
        return;
    }
    state.registered = true;
    state.tag.impl = this;
    // Taken anew at each registration, so a body that is removed and added again is visited after
    // those added in between.
    state.order = nextOrder_++;
    bodies_.Add(state.order, &body);
    Transform& transform = *body.transform();
    RecordPose(state, transform);
    // Bullet places a body by its centre of mass, while the transform marks the object's origin;
    // comLocal leads from one to the other.
    const btTransform pose = ToBt(transform.position(), transform.rotation()) * state.comLocal;
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    state.stepStartPose = pose;
    // Since -1 equals neither 0 nor 1, ApplyBodySettings cannot return early and reaches its end,
    // where the body enters the world.
    state.appliedKinematic = -1;
    state.compoundDirty = true;
    state.watch = Watch(transform);
    watched_[state.watch].body = &body;
    FlagBody(body);
    ApplyBodySettings(body);
    // Colliders at or below this object may now belong to this body; the next sync works out their
    // owners again.
    groupsDirty_ = true;
}

void PhysicsImpl::RemoveBody(Rigidbody& body) {
    contacts_.PairsCleaned();
    BodyState& state = State(body);
    if (!state.registered) {
        return;
    }
    // Joints are dropped while the body is still in the world, because their constraints refer to
    // it.
    DropJointsOf(body);
    // Copies: detaching edits both lists.
    for (Collider* collider : std::vector<Collider*>(state.children)) {
        Detach(*collider);
    }
    for (Collider* collider : std::vector<Collider*>(state.followers)) {
        Detach(*collider);
    }
    if (state.body->isInWorld()) {
        dynamics_.removeRigidBody(state.body.get());
    }
    state.registered = false;
    // The colliders detached above now have no placement. The next regroup looks further up the
    // hierarchy for them, since FindOwner passes over bodies that are not registered.
    bodies_.Remove(state.order);
    groupsDirty_ = true;
    watched_[state.watch].body = nullptr;
    Unwatch(state.watch);
    state.watch = ~0u;
    // Left to the end because detaching the children above flags this body again while it is still
    // registered.
    if (state.pending) {
        state.pending = false;
        std::erase(pendingBodies_, &body);
    }
}

// Gives a transform one slot, however many colliders and whichever body sit on it: a later caller
// gets the slot already in use. Slots given back by Unwatch are used before the list grows.
uint32_t PhysicsImpl::Watch(Transform& transform) {
    if (transform.watcher() == this) {
        return transform.watchSlot();
    }
    uint32_t slot = static_cast<uint32_t>(watched_.size());
    if (!freeWatches_.empty()) {
        slot = freeWatches_.back();
        freeWatches_.pop_back();
    } else {
        watched_.emplace_back();
    }
    watched_[slot].transform = &transform;
    transform.Watch(this, slot);
    return slot;
}

// Does nothing while a collider or a body still uses the slot, so callers take their own entry out
// before they call.
void PhysicsImpl::Unwatch(uint32_t slot) {
    Watched& watched = watched_[slot];
    if (!watched.colliders.empty() || watched.body != nullptr) {
        return;
    }
    if (Transform* transform = watched.transform.Get();
        transform != nullptr && transform->watcher() == this) {
        transform->Watch(nullptr, 0);
    }
    watched.transform.Reset();
    freeWatches_.push_back(slot);
}

// Turns the slots of changed transforms into pending colliders and bodies. A slot listed twice
// does no harm, since the pending flags let each item into its list once.
void PhysicsImpl::TakeHeard() {
    for (size_t i = 0; i < heard_.size(); ++i) {
        const uint32_t slot = heard_[i];
        Watched& watched = watched_[slot];
        Transform* transform = watched.transform.Get();
        // A slot freed (or reused) since it was heard has nothing, or nothing new, to give.
        if (transform == nullptr || transform->watcher() != this || transform->watchSlot() != slot) {
            continue;
        }
        transform->MarkSeen();
        for (Collider* collider : watched.colliders) {
            FlagCollider(*collider);
        }
        if (watched.body != nullptr) {
            FlagBody(*watched.body);
        }
    }
    heard_.clear();
}

// The flag mirrors membership of the list: SyncCollider clears the flag and Sync clears the list.
// Colliders that are not registered are ignored.
void PhysicsImpl::FlagCollider(Collider& collider) {
    ColliderState& state = State(collider);
    if (state.registered && !state.pending) {
        state.pending = true;
        pendingColliders_.push_back(&collider);
    }
}

// The collider pass and Regroup call this in the middle of a sync. That still takes effect in the
// same sync, because the bodies are visited last.
void PhysicsImpl::FlagBody(Rigidbody& body) {
    BodyState& state = State(body);
    if (state.registered && !state.pending) {
        state.pending = true;
        pendingBodies_.push_back(&body);
    }
}

void PhysicsImpl::AddWheel(WheelCollider& wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) {
        wheels_.push_back(&wheel);
    }
}
void PhysicsImpl::RemoveWheel(WheelCollider& wheel) {
    std::erase(wheels_, &wheel);
}

// ---- filtering ----

void PhysicsImpl::SetIgnored(Collider& a, Collider& b, bool ignore) {
    if (!pairFilter.SetIgnored(a, b, ignore)) {
        return;
    }
    // An object with an ignored pair may not use a plain contact material, so both sides are
    // judged again whichever way the pair changed.
    ContactMaterialChanged(a);
    ContactMaterialChanged(b);
    if (ignore) {
        // The pair may be touching at this moment: its contact record goes first, then the pairs
        // cached for both objects, so that the old contact does not carry on.
        contacts_.PurgePair(PairKey(State(a).id, State(b).id));
        RefreshPairs(a);
        RefreshPairs(b);
        return;
    }
    // The broadphase may have refused the pair while it was ignored; ask it again.
    RefilterPairs(a);
    RefilterPairs(b);
}

// A collider in a compound shares its body's object, so the cached pairs of its siblings are
// dropped along with its own. A collider without a placement has no object and nothing to drop.
void PhysicsImpl::RefreshPairs(const Collider& collider) {
    contacts_.PairsCleaned();
    const ColliderState& state = State(collider);
    btCollisionObject* object = nullptr;
    if (state.placement == Placement::Own) {
        object = state.object.get();
    } else if (state.placement == Placement::Compound) {
        object = State(*state.owner).body.get();
    }
    if (object != nullptr) {
        dynamics_.CleanPairsOf(*object);
    }
}

void PhysicsImpl::Refilter(btCollisionObject& object) {
    contacts_.PairsCleaned();
    // An object outside the broadphase has no pairs, and it is asked about when it is added.
    if (object.getBroadphaseHandle() == nullptr) {
        return;
    }
    // The broadphase asks the filter only when two boxes start to overlap; taking the object out
    // and back in asks again for everything it overlaps now.
    if (auto* rigid = btRigidBody::upcast(&object); rigid != nullptr) {
        dynamics_.removeRigidBody(rigid);
        dynamics_.addRigidBody(rigid, cAllFilter, cAllFilter);
        // A sleeping body would not react to a support it has just lost or a contact it has just
        // gained.
        if (!rigid->isStaticOrKinematicObject()) {
            Wake(*rigid);
        }
    } else {
        dynamics_.removeCollisionObject(&object);
        dynamics_.addCollisionObject(&object, cAllFilter, cAllFilter);
    }
}

void PhysicsImpl::RefilterPairs(const Collider& collider) {
    const ColliderState& state = State(collider);
    if (state.placement == Placement::Own) {
        Refilter(*state.object);
    } else if (state.placement == Placement::Compound) {
        Refilter(*State(*state.owner).body);
    }
}

void PhysicsImpl::LayerMatrixChanged() {
    for (Rigidbody* body : bodies_) {
        // Tags come before Refilter, because adding the object back makes the broadphase ask the
        // filter, which must see the new layer bits. Colliders in compounds are covered by their
        // bodies, so the second loop takes only those with their own object.
        pairFilter.UpdateTags(body, nullptr);
        Refilter(*State(*body).body);
    }
    for (Collider* collider : colliders_) {
        if (State(*collider).placement == Placement::Own) {
            pairFilter.UpdateTags(nullptr, collider);
            Refilter(*State(*collider).object);
        }
    }
}

// ---- placement ----

Rigidbody* PhysicsImpl::FindOwner(const Collider& collider) const {
    // Starts at the collider's own object, so a body there wins over one on a parent, and the
    // nearest registered body above wins over those further up.
    for (Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>();
            body != nullptr && State(*body).registered) {
            return body;
        }
    }
    return nullptr;
}

// A placed collider answers from its state. One that waits for its first sync is looked up in the
// hierarchy, and a controller gets null there, as Regroup gives it no owner.
Rigidbody* PhysicsImpl::AttachedBody(const Collider& collider) const {
    const ColliderState& state = State(collider);
    if (state.placement != Placement::None) {
        return state.owner;
    }
    return collider.shapeKind() == ColliderShape::Controller ? nullptr : FindOwner(collider);
}

// Takes the collider out of its compound or its object out of the world, but keeps the shape and
// the object for a later Attach. With no placement it changes nothing beyond the contact tracker's
// notice.
void PhysicsImpl::Detach(Collider& collider) {
    contacts_.PairsCleaned();
    ColliderState& state = State(collider);
    if (state.placement == Placement::Compound && state.owner != nullptr) {
        BodyState& owner = State(*state.owner);
        std::erase(owner.children, &collider);
        owner.compoundDirty = true;
        FlagBody(*state.owner);
        // RebuildCompound may have given the body a lone child's shape directly. The body goes
        // back to its compound, and the pairs made for the lone shape are dropped before the
        // switch.
        if (owner.body->getCollisionShape() != owner.compound.get()) {
            dynamics_.CleanPairsOf(*owner.body);
            owner.body->setCollisionShape(owner.compound.get());
        }
    } else if (state.placement == Placement::Own && state.object != nullptr) {
        if (state.owner != nullptr) {
            std::erase(State(*state.owner).followers, &collider);
        }
        // A controller's object is a btRigidBody and the others are plain collision objects; each
        // kind has its own pair of add and remove calls.
        if (auto* rigid = btRigidBody::upcast(state.object.get()); rigid != nullptr) {
            dynamics_.removeRigidBody(rigid);
        } else {
            dynamics_.removeCollisionObject(state.object.get());
        }
    }
    state.placement = Placement::None;
    state.owner = nullptr;
    state.childIndex = -1;
}

// Expects a collider that has been detached: the old placement is overwritten here, not undone. A
// Compound placement needs an owner, while an Own placement takes one only for a trigger that
// follows a body.
void PhysicsImpl::Attach(Collider& collider, Placement placement, Rigidbody* owner) {
    ColliderState& state = State(collider);
    state.placement = placement;
    state.owner = owner;
    state.trigger = collider.isTrigger;
    if (placement == Placement::Compound) {
        BodyState& body = State(*owner);
        body.children.push_back(&collider);
        // Sorted by id, so child indices follow creation order whatever order the colliders were
        // attached in.
        std::sort(body.children.begin(), body.children.end(),
                  [](const Collider* a, const Collider* b) { return State(*a).id < State(*b).id; });
        body.compoundDirty = true;
        FlagBody(*owner);
        return;
    }
    if (placement != Placement::Own) {
        return;
    }
    const bool controller = collider.shapeKind() == ColliderShape::Controller;
    // The object survives Detach, so a collider that is placed again reuses it, with shape, flags
    // and pose set afresh below.
    if (state.object == nullptr) {
        if (controller) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, state.shape.get());
            state.object = std::make_unique<btRigidBody>(info);
        } else {
            state.object = std::make_unique<btCollisionObject>();
        }
        state.tag.collider = &collider;
        state.object->setUserPointer(&state.tag);
    }
    btCollisionObject& object = *state.object;
    object.setCollisionShape(state.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger still takes part in overlap detection, but the solver produces no push from it.
    if (collider.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // A controller moves, and a trigger with an owner follows its body, so both are kinematic.
    // What remains has no body above it and is static.
    if (controller || owner != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setCollisionFlags(flags);
    // Static shapes sleep, so resting bodies against them are left alone.
    object.forceActivationState(owner != nullptr || controller || collider.isTrigger ? DISABLE_DEACTIVATION
                                                                                     : ISLAND_SLEEPING);
    Collider* const self = &collider;
    UpdateContactMaterial(object, std::span<Collider* const>(&self, 1));
    // Tags and pose are set before the object enters the world, because entering computes its box
    // and asks the filter about whatever that box overlaps.
    pairFilter.UpdateTags(nullptr, &collider);
    PlaceOwnObject(collider);
    if (owner != nullptr) {
        State(*owner).followers.push_back(&collider);
    }
    if (auto* rigid = btRigidBody::upcast(&object); rigid != nullptr) {
        dynamics_.addRigidBody(rigid, cAllFilter, cAllFilter);
    } else {
        dynamics_.addCollisionObject(&object, cAllFilter, cAllFilter);
    }
}

void PhysicsImpl::PlaceOwnObject(Collider& collider) {
    ColliderState& state = State(collider);
    if (state.object == nullptr) {
        return;
    }
    const btTransform pose = ShapeWorldPose(collider);
    state.object->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose. Setting both keeps a placement from counting as motion.
    if (auto* rigid = btRigidBody::upcast(state.object.get()); rigid != nullptr) {
        rigid->setInterpolationWorldTransform(pose);
    }
    // During Attach the object is not in the broadphase yet and has no box to update.
    if (state.object->getBroadphaseHandle() != nullptr) {
        dynamics_.updateSingleAabb(state.object.get());
    }
}

btTransform PhysicsImpl::ShapeWorldPose(const Collider& collider) const {
    const Transform& t = *collider.transform();
    // A controller's capsule ignores the transform's rotation and stays upright; only its centre
    // is scaled. At position (3, 0, 0), with centre (0, 1, 0) and scale (1, 2, 1), the capsule's
    // origin is (3, 2, 0).
    if (collider.shapeKind() == ColliderShape::Controller) {
        const auto& cc = static_cast<const CharacterController&>(collider);
        const Vector3 scale = t.lossyScale();
        return btTransform(btQuaternion::getIdentity(),
                           ToBt(t.position() + Vector3::Scale(cc.center, scale)));
    }
    // The scale is already part of the shape and of shapeOffset, so only position and rotation are
    // applied here.
    return ToBt(t.position(), t.rotation()) * State(collider).shapeOffset;
}

// The pose as the solver holds it, which can differ from the transform until the two are
// exchanged. While the compound waits for a rebuild, child indices may not match its shapes, so
// the transform's pose is used instead.
btTransform PhysicsImpl::SimulatedPose(const Collider& collider) const {
    const ColliderState& state = State(collider);
    if (state.placement == Placement::Compound && state.owner != nullptr) {
        const BodyState& body = State(*state.owner);
        if (!body.compoundDirty && state.childIndex >= 0 &&
            state.childIndex < body.compound->getNumChildShapes()) {
            return body.body->getWorldTransform() * body.compound->getChildTransform(state.childIndex);
        }
    }
    return ShapeWorldPose(collider);
}

// Decides where each collider belongs and moves only those whose answer changed. A solid box below
// a body joins its compound, the same box as a trigger gets its own object that follows the body,
// and with no body above it the object stands alone. A collider without a shape has no placement.
void PhysicsImpl::Regroup() {
    groupsDirty_ = false;
    syncedHierarchy_ = Transform::hierarchyChangeCount();
    for (Collider* collider : colliders_) {
        ColliderState& state = State(*collider);
        const bool controller = collider->shapeKind() == ColliderShape::Controller;
        Rigidbody* owner = controller ? nullptr : FindOwner(*collider);
        Placement placement = Placement::Own;
        if (state.shape == nullptr) {
            placement = Placement::None;
        } else if (!controller && owner != nullptr && !collider->isTrigger) {
            placement = Placement::Compound;
        }
        // The trigger flag is compared as well, because Attach derives the collision flags from it
        // even when placement and owner stay the same.
        if (placement != state.placement || owner != state.owner || collider->isTrigger != state.trigger) {
            Detach(*collider);
            ContactTracker::PurgePairs(*collider);
            Attach(*collider, placement, owner);
        }
    }
}

// ---- shapes ----

bool PhysicsImpl::BuildShape(Collider& collider) {
    ColliderState& state = State(collider);
    const Vector3 scale = collider.transform()->lossyScale();
    // The new shape is made while the old one is still alive. The old one is freed only further
    // down, after the cached pairs, the compound and the object have let go of it.
    BuiltShape built = MakeShape(collider, scale);
    state.scale = scale;
    state.shapeOffset = built.offset;
    // Pairs cache algorithms made for the old shape: drop them before it goes.
    RefreshPairs(collider);
    const bool hadShape = state.shape != nullptr;
    if (state.placement == Placement::Compound) {
        BodyState& owner = State(*state.owner);
        // The body may be using the old shape directly, so it returns to the compound, which is
        // then emptied whole. RebuildCompound adds all the children again in the same order.
        owner.body->setCollisionShape(owner.compound.get());
        while (owner.compound->getNumChildShapes() > 0) {
            owner.compound->removeChildShapeByIndex(owner.compound->getNumChildShapes() - 1);
        }
        owner.compoundDirty = true;
        FlagBody(*state.owner);
        if (built.shape == nullptr) {
            Detach(collider);
        }
    } else if (state.placement == Placement::Own) {
        if (built.shape == nullptr) {
            Detach(collider);
        } else {
            state.object->setCollisionShape(built.shape.get());
        }
    }
    // The old shape is freed before the old mesh, since a Bullet mesh shape points to its triangle
    // data.
    state.shape = std::move(built.shape);
    state.mesh = std::move(built.mesh);
    if (state.placement == Placement::Own) {
        PlaceOwnObject(collider);
    }
    // Gaining or losing a shape moves a collider between no placement and a real one, which is
    // decided in Regroup.
    if (hadShape != (state.shape != nullptr)) {
        groupsDirty_ = true;
    }
    return state.shape != nullptr;
}

// Fills the compound from the children list, then shifts it so that its origin is the centre of
// mass and its axes are the principal ones, as Bullet expects of a body. Each child must have a
// shape, which Regroup ensures by placing only colliders that have one.
void PhysicsImpl::RebuildCompound(Rigidbody& body) {
    contacts_.PairsCleaned();
    BodyState& state = State(body);
    state.compoundDirty = false;
    state.childPosesDirty = false;
    btCompoundShape& compound = *state.compound;
    dynamics_.CleanPairsOf(*state.body);
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    const Transform& bodyTransform = *body.transform();
    const btTransform bodyPose = ToBt(bodyTransform.position(), bodyTransform.rotation());
    const btTransform toBody = bodyPose.inverse();
    for (size_t i = 0; i < state.children.size(); ++i) {
        Collider& child = *state.children[i];
        State(child).childIndex = static_cast<int>(i);
        compound.addChildShape(toBody * ShapeWorldPose(child), State(child).shape.get());
    }
    // Mass spread by volume gives the centre and the principal inertia.
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(1.0f, 1.0f, 1.0f);
    // Bullet takes a zero mass as static, so a tiny positive mass stands in for zero or less.
    const float mass = std::max(body.mass, 1e-7f);
    if (compound.getNumChildShapes() > 0) {
        std::vector<btScalar> masses(compound.getNumChildShapes());
        float total = 0.0f;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // Mass is shared by volume: with a body mass of 8, children of volume 1 and 3 get 2
            // and 6.
            masses[i] = ShapeVolume(*compound.getChildShape(i));
            total += masses[i];
        }
        for (btScalar& m : masses) {
            m = mass * m / total;
        }
        compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    } else {
        // The inertia of a solid cube with sides of 1: a mass of 6 gives 1 about each axis.
        inertia = btVector3(1.0f, 1.0f, 1.0f) * (mass / 6.0f);
    }
    // A custom centre replaces only the origin; the axes and the inertia still come from the
    // shapes.
    if (state.customCenterOfMass) {
        principal.setOrigin(ToBt(state.customCenter));
    }
    state.comLocal = principal;
    // Children were added relative to the body's origin. Expressing them relative to the centre of
    // mass cancels the shift in the body's pose, so the shapes stay where they were in the world.
    // The box is recomputed once, after the loop.
    const btTransform inverse = principal.inverse();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        compound.updateChildTransform(i, inverse * compound.getChildTransform(i), false);
    }
    compound.recalculateLocalAabb();
    // A single collider on the body's own object centred on the centre of mass needs no compound.
    btCollisionShape* used = &compound;
    // A collider on another object can move relative to the body, and UpdateChildPoses writes such
    // moves into the compound alone, so only a collider on the body's own object may bypass it.
    // The limit on the squared length allows an offset of up to a millionth of a unit.
    if (compound.getNumChildShapes() == 1 && state.children.front()->gameObject() == body.gameObject()) {
        const btTransform& child = compound.getChildTransform(0);
        if (child.getOrigin().length2() < 1e-12f &&
            child.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f) {
            used = compound.getChildShape(0);
        }
    }
    state.body->setCollisionShape(used);
    state.inertia = FromBt(inertia);
    state.inertiaMass = mass;
    const btTransform pose = bodyPose * principal;
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
    state.stepStartPose = pose;
    // Makes ApplyBodySettings see a changed mass, so the new inertia reaches the Bullet body even
    // when the mass itself is the same.
    state.appliedMass = -1.0f;
    pairFilter.UpdateTags(&body, nullptr);
    state.materialDirty = false;
    UpdateContactMaterial(*state.body, state.children);
    ApplyBodySettings(body);
    if (state.body->getBroadphaseHandle() != nullptr) {
        dynamics_.updateSingleAabb(state.body.get());
    }
}

// Moves the children inside the compound without a new centre of mass or inertia. It relies on
// child indices matching the children list, so SyncBody gets here only when no rebuild was due.
void PhysicsImpl::UpdateChildPoses(Rigidbody& body) {
    BodyState& state = State(body);
    state.childPosesDirty = false;
    const Transform& bodyTransform = *body.transform();
    const btTransform toCom =
        (ToBt(bodyTransform.position(), bodyTransform.rotation()) * state.comLocal).inverse();
    for (size_t i = 0; i < state.children.size(); ++i) {
        state.compound->updateChildTransform(static_cast<int>(i), toCom * ShapeWorldPose(*state.children[i]),
                                             false);
    }
    state.compound->recalculateLocalAabb();
    UpdateAabb(*state.body);
}

// Compares the body's plain fields with those last applied and returns at once when nothing
// differs, as it runs for each body in each step. It is also the place where a registered body
// first enters the Bullet world.
void PhysicsImpl::ApplyBodySettings(Rigidbody& body) {
    BodyState& state = State(body);
    btRigidBody& rb = *state.body;
    const int kinematic = body.isKinematic ? 1 : 0;
    const int constraints = static_cast<int>(body.constraints);
    // Kinematic bodies get no continuous detection, whatever mode is set.
    const int detection = body.isKinematic ? 0 : static_cast<int>(body.collisionDetectionMode);
    const int detect = body.detectCollisions ? 1 : 0;
    const bool kinematicChanged = kinematic != state.appliedKinematic;
    if (!kinematicChanged && body.mass == state.appliedMass && constraints == state.appliedConstraints &&
        detection == state.appliedDetection && detect == state.appliedDetect) {
        return;
    }
    const bool inWorld = rb.isInWorld();
    // The body is taken out before its kind changes and added back at the end, so the world takes
    // it in afresh with its new flags and mass.
    if (kinematicChanged && inWorld) {
        contacts_.PairsCleaned();
        dynamics_.removeRigidBody(&rb);
    }
    // Collision detection was switched on or off, so the broadphase must be asked again. Adding
    // the body back after a change of kind does that already.
    const bool refilter = detect != state.appliedDetect && inWorld && !kinematicChanged;
    state.appliedKinematic = kinematic;
    state.appliedMass = body.mass;
    state.appliedConstraints = constraints;
    state.appliedDetection = detection;
    state.appliedDetect = detect;
    if (body.isKinematic) {
        // A zero mass marks the body static; kinematic bodies must not be, or their moves imply no velocity.
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const float mass = std::max(body.mass, 1e-7f);
        // Inertia grows in proportion to mass, so no rebuild is needed: an inertia of 0.5 computed
        // for mass 2 becomes 1.5 at mass 6.
        rb.setMassProps(mass, ToBt(state.inertia) * (mass / state.inertiaMass));
        if (kinematicChanged) {
            rb.forceActivationState(ACTIVE_TAG);
        }
    }
    auto factor = [&](RigidbodyConstraints flag) { return Has(body.constraints, flag) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                 factor(RigidbodyConstraints::FreezePositionY),
                                 factor(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                  factor(RigidbodyConstraints::FreezeRotationY),
                                  factor(RigidbodyConstraints::FreezeRotationZ)));
    // setMassProps changes only the local inertia; this carries it, turned by the body's rotation,
    // into the world-space tensor the solver uses.
    rb.updateInertiaTensor();
    if (detection != 0) {
        btVector3 lo;
        btVector3 hi;
        state.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Continuous detection is sized by the thinnest side of the body's box: a side of 0.2
        // gives a motion threshold of 0.1 and a swept sphere of radius 0.08. The lower bound keeps
        // the threshold above zero, which would turn the detection off.
        const float smallest = std::max(1e-3f, std::min({size.x(), size.y(), size.z()}));
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
    }
    // Covers a body taken out above and a registered one that is not in the world yet. A body that
    // is not registered stays out.
    if ((kinematicChanged && inWorld) || (!inWorld && state.registered)) {
        dynamics_.addRigidBody(&rb, cAllFilter, cAllFilter);
    }
    // Refilter removes the body and adds it again, so it comes last, when all settings are in
    // place.
    if (refilter) {
        Refilter(rb);
    }
}

// ---- sync ----

void PhysicsImpl::SyncBodyPose(Rigidbody& body) {
    BodyState& state = State(body);
    const Transform& transform = *body.transform();
    const bool root = transform.parent() == nullptr;
    // If the transform gained or lost its parent, the recorded values are in another space, so the
    // comparison is skipped and the body counts as moved.
    if (root == state.lastIsRoot) {
        const bool same = root ? SameBits(transform.localPosition(), state.lastPosition) &&
                                     SameBits(transform.localRotation(), state.lastRotation)
                               : SameBits(transform.position(), state.lastPosition) &&
                                     SameBits(transform.rotation(), state.lastRotation);
        if (same) {
            return;
        }
    }
    RecordPose(state, transform);
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const btTransform pose = ToBt(position, rotation) * state.comLocal;
    state.body->setWorldTransform(pose);
    // For a kinematic body the interpolation pose stays behind, and Bullet turns the gap into a
    // velocity that pushes what it touches. For any other body the move is a teleport: both poses
    // jump, the velocity is kept and the body wakes.
    if (body.isKinematic) {
        state.moveTarget = true;
    } else {
        state.body->setInterpolationWorldTransform(pose);
        Wake(*state.body);
    }
    dynamics_.updateSingleAabb(state.body.get());
}

namespace {

// A step's pass over every collider and body reads a few fields of each, scattered over the heap:
// at ten thousand items it waits on memory, not on work. Each item's settings are asked for a few
// places ahead, and its state (whose address the item holds, and whose first line holds what the
// pass reads) a little later.
constexpr size_t cItemAhead = 8;
constexpr size_t cStateAhead = 4;

// A prefetch is only a hint and does not fault, so a line past the end of the object does no harm.
void Fetch(const void* address, int lines = 1) {
    for (int line = 0; line < lines; ++line) {
        __builtin_prefetch(static_cast<const char*>(address) + line * 64);
    }
}

// From the collider's own settings to its shape's (a box's size lies past them).
void FetchItem(const Collider& collider) {
    Fetch(&collider.isTrigger, 2);
}

void FetchItem(const Rigidbody& body) {
    Fetch(&body.mass, 2);
}

// At slot 10 this asks for the settings of item 18 and the state of item 14. Finding the state
// means reading item 14 itself, which was requested four slots earlier. Holes in the roster give
// null and are skipped.
template <class T>
void FetchAhead(const Roster<T>& roster, size_t slot) {
    if (slot + cItemAhead < roster.Slots()) {
        if (const T* item = roster.At(slot + cItemAhead)) {
            FetchItem(*item);
        }
    }
    if (slot + cStateAhead < roster.Slots()) {
        if (const T* item = roster.At(slot + cStateAhead)) {
            Fetch(&PhysicsImpl::State(*item));
        }
    }
}

}  // namespace

// Brings the simulation up to date with transforms and settings. A step visits each registered
// collider and body, while other callers visit only the pending ones and return early when nothing
// changed.
void PhysicsImpl::Sync(bool forStep, float deltaTime) {
    static_cast<void>(deltaTime);
    TakeHeard();
    const bool hierarchyChanged = syncedHierarchy_ != Transform::hierarchyChangeCount();
    if (!forStep && !groupsDirty_ && !hierarchyChanged && pendingColliders_.empty() &&
        pendingBodies_.empty()) {
        return;
    }
    if (hierarchyChanged) {
        groupsDirty_ = true;
    }
    // Layers matter to the simulation alone (queries read them directly): a step reads them all
    // when any changed, other syncs only those of the colliders they visit.
    const bool layersChanged = forStep && syncedLayers_ != GameObject::layerChangeCount();
    if (forStep) {
        syncedLayers_ = GameObject::layerChangeCount();
        // Settings are plain fields that change without notice: a step reads every collider's.
        for (size_t slot = 0; slot < colliders_.Slots(); ++slot) {
            FetchAhead(colliders_, slot);
            if (Collider* collider = colliders_.At(slot)) {
                SyncCollider(*collider, layersChanged);
            }
        }
    } else {
        // In creation order, as a step visits them.
        std::sort(pendingColliders_.begin(), pendingColliders_.end(),
                  [](const Collider* a, const Collider* b) { return State(*a).id < State(*b).id; });
        for (size_t i = 0; i < pendingColliders_.size(); ++i) {
            SyncCollider(*pendingColliders_[i], layersChanged);
        }
    }
    // The pass above has visited the listed colliders and cleared their flags, so the list can go
    // too.
    pendingColliders_.clear();
    // Regrouping comes after the colliders, because a rebuilt shape or a changed trigger flag can
    // ask for it, and before the bodies, because it marks compounds for the rebuild that SyncBody
    // does.
    if (groupsDirty_) {
        Regroup();
    }
    if (forStep) {
        for (size_t slot = 0; slot < bodies_.Slots(); ++slot) {
            FetchAhead(bodies_, slot);
            if (Rigidbody* body = bodies_.At(slot)) {
                SyncBody(*body, true);
            }
        }
    } else {
        for (size_t i = 0; i < pendingBodies_.size(); ++i) {
            SyncBody(*pendingBodies_[i], false);
        }
    }
    pendingBodies_.clear();
}

// Finds what changed in one collider since its last visit and does the least that covers it: a new
// shape, a new pose, new filter tags or a new contact material. Changes that involve a compound
// are only marked on the owner, which SyncBody handles later in the same sync.
void PhysicsImpl::SyncCollider(Collider& collider, bool layersChanged) {
    ColliderState& state = State(collider);
    // Only a collider whose transform was heard (or a new one) may have moved.
    const bool heard = state.pending;
    state.pending = false;
    bool moved = false;
    // Only a changed scale is worth computing the lossy scale for.
    bool scaleMayChange = false;
    // A step visits every collider, most of them unmoved: only a heard one reads its transform.
    const Transform* transform = heard ? collider.transform() : nullptr;
    if (heard) {
        const bool root = transform->parent() == nullptr;
        // With no comparable pose on record, the collider counts as both moved and possibly
        // rescaled.
        const bool first = !state.poseValid || state.poseIsRoot != root;
        moved = first;
        scaleMayChange = first;
        if (root) {
            if (!first) {
                scaleMayChange = !SameBits(transform->localScale(), state.rootScale);
                moved = scaleMayChange || !SameBits(transform->localPosition(), state.rootPosition) ||
                        !SameBits(transform->localRotation(), state.rootRotation);
            }
            if (moved) {
                RecordPose(state, *transform);
            }
        } else {
            const Matrix4x4& matrix = transform->localToWorldMatrix();
            if (!first) {
                moved = std::memcmp(&matrix, &state.matrix, sizeof(Matrix4x4)) != 0;
            }
            if (moved) {
                // Column lengths change with the scale.
                Vector3 columns;
                for (int c = 0; c < 3; ++c) {
                    // Squared lengths are enough to notice a change: a scale of (2, 1, 1) gives 4,
                    // 1, 1. Rounding under rotation may raise a false alarm, which the comparison
                    // of the lossy scale below settles.
                    columns[c] = matrix.m[c][0] * matrix.m[c][0] + matrix.m[c][1] * matrix.m[c][1] +
                                 matrix.m[c][2] * matrix.m[c][2];
                }
                scaleMayChange = scaleMayChange || !SameBits(columns, state.scaleColumns);
                state.scaleColumns = columns;
                RecordPose(state, *transform);
            }
        }
    }
    bool rebuild = !state.keyValid && state.shape == nullptr;
    bool materialChanged = false;
    // The transform is null for a collider that was not heard, but scaleMayChange is then false,
    // so it is not read.
    if (scaleMayChange && !SameBits(transform->lossyScale(), state.scale)) {
        rebuild = true;
    }
    {
        const ShapeKey key = ShapeKeyOf(collider);
        if (!state.keyValid || !(key == state.key)) {
            state.key = key;
            state.keyValid = true;
            rebuild = true;
        }
        // Only a request: state.trigger keeps the old value, so Regroup sees the difference and
        // attaches the collider again.
        if (collider.isTrigger != state.trigger) {
            groupsDirty_ = true;
        }
        const int layer = heard || layersChanged ? collider.gameObject()->layer() : state.layer;
        if (layer != state.layer) {
            state.layer = layer;
            if (state.placement == Placement::Own) {
                // The tags must carry the new layer before RefilterPairs makes the broadphase ask
                // about the object again.
                pairFilter.UpdateTags(nullptr, &collider);
            } else if (state.placement == Placement::Compound) {
                pairFilter.UpdateTags(state.owner, nullptr);
            }
            RefilterPairs(collider);
            materialChanged = true;
        }
    }
    {
        const PhysicsMaterial* material = collider.sharedMaterial.Get();
        material = material != nullptr ? material : defaultMaterial_;
        // A trigger's points reach no solver: its material never matters.
        const bool plain =
            collider.isTrigger || (material->staticFriction == material->dynamicFriction &&
                                   material->frictionCombine == PhysicsMaterialCombine::Average &&
                                   material->bounceCombine == PhysicsMaterialCombine::Average);
        const float friction = collider.isTrigger ? 0.0f : material->dynamicFriction;
        const float bounciness = collider.isTrigger ? 0.0f : material->bounciness;
        // Settings can change inside the same material, so the values are compared and not the
        // material's identity. With both friction values at 0.6 and both combine modes on average
        // a material is plain; raising only the static one to 0.7 makes it not plain.
        if (!state.materialRead || plain != state.plainMaterial || !SameBits(friction, state.friction) ||
            !SameBits(bounciness, state.bounciness)) {
            state.materialRead = true;
            state.plainMaterial = plain;
            state.friction = friction;
            state.bounciness = bounciness;
            materialChanged = true;
        }
    }
    if (materialChanged) {
        ContactMaterialChanged(collider);
    }
    // A rebuild also places the new shape, so a move needs its own handling only without one. A
    // collider on the body's own object keeps its place in the compound when the body moves, so
    // the owner is marked only for colliders on other objects.
    if (rebuild) {
        BuildShape(collider);
    } else if (moved) {
        if (state.placement == Placement::Own) {
            PlaceOwnObject(collider);
        } else if (state.placement == Placement::Compound &&
                   state.owner->gameObject() != collider.gameObject()) {
            State(*state.owner).childPosesDirty = true;
            FlagBody(*state.owner);
        }
    }
}

// A collider's own object is updated at once. A compound is only marked, so several children that
// change in one sync are judged together once.
void PhysicsImpl::ContactMaterialChanged(Collider& collider) {
    ColliderState& state = State(collider);
    if (state.placement == Placement::Own && state.object != nullptr) {
        Collider* const self = &collider;
        UpdateContactMaterial(*state.object, std::span<Collider* const>(&self, 1));
    } else if (state.placement == Placement::Compound && state.owner != nullptr) {
        State(*state.owner).materialDirty = true;
        FlagBody(*state.owner);
    }
}

void PhysicsImpl::UpdateContactMaterial(btCollisionObject& object, std::span<Collider* const> colliders) {
    bool plain = !colliders.empty();
    for (const Collider* collider : colliders) {
        const ColliderState& state = State(*collider);
        const ColliderState& first = State(*colliders.front());
        // Bullet holds one friction and one bounciness per object, so they can stand for a
        // compound only if the children agree on them and on the layer, and none is in an ignored
        // pair. Otherwise the object keeps the per-point callback.
        plain = plain && state.materialRead && state.plainMaterial && state.ignores == 0 &&
                state.layer == first.layer && SameBits(state.friction, first.friction) &&
                SameBits(state.bounciness, first.bounciness);
    }
    const int flags = object.getCollisionFlags();
    if (plain) {
        object.setCollisionFlags(flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object.setFriction(State(*colliders.front()).friction);
        object.setRestitution(State(*colliders.front()).bounciness);
    } else {
        object.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
}

void PhysicsImpl::SyncBody(Rigidbody& body, bool forStep) {
    BodyState& state = State(body);
    const bool heard = state.pending;
    state.pending = false;
    if (forStep) {
        ApplyBodySettings(body);
    }
    // A rebuild takes the body's pose, the child poses and the contact material from their
    // sources, so nothing is left to do but record the pose, which keeps the next sync from seeing
    // a move.
    if (state.compoundDirty) {
        RebuildCompound(body);
        RecordPose(state, *body.transform());
        return;
    }
    if (state.materialDirty) {
        state.materialDirty = false;
        UpdateContactMaterial(*state.body, state.children);
    }
    if (heard) {
        SyncBodyPose(body);
    }
    if (state.childPosesDirty) {
        UpdateChildPoses(body);
    }
}

// ---- the step ----

void PhysicsImpl::ApplyPending(Rigidbody& body, float dt) {
    BodyState& state = State(body);
    btRigidBody& rb = *state.body;
    if (body.isKinematic) {
        btTransform target = rb.getWorldTransform();
        if (state.hasMovePosition || state.hasMoveRotation) {
            // With only one half of the move requested, the other half is the body's current
            // value.
            const Vector3 position = state.hasMovePosition ? state.movePosition : body.position();
            const Quaternion rotation = state.hasMoveRotation ? state.moveRotation : body.rotation();
            target = ToBt(position, rotation.normalized()) * state.comLocal;
            rb.setWorldTransform(target);
            state.moveTarget = true;
        }
        // Speed implied by the move, for contact reports: a centre of mass that travels 0.1 in a
        // step of 0.02 gives 5 units per second.
        state.solverLinear =
            dt > 0.0f ? FromBt(target.getOrigin() - state.stepStartPose.getOrigin()) / dt : Vector3::zero;
        state.solverAngular = Vector3::zero;
        state.hasMovePosition = state.hasMoveRotation = false;
        // Requests are used up by this step, and velocity changes queued on a kinematic body are
        // dropped.
        state.pendingLinear = state.pendingAngular = Vector3::zero;
        return;
    }
    if (state.hasMovePosition || state.hasMoveRotation) {
        const Vector3 position = state.hasMovePosition ? state.movePosition : body.position();
        const Quaternion rotation = state.hasMoveRotation ? state.moveRotation : body.rotation();
        const btTransform pose = ToBt(position, rotation.normalized()) * state.comLocal;
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        Wake(rb);
        state.hasMovePosition = state.hasMoveRotation = false;
    }
    Vector3 v = FromBt(rb.getLinearVelocity());
    Vector3 w = FromBt(rb.getAngularVelocity());
    // Exact zero: a tiny pending change still wakes the body and is applied.
    const bool pending = !IsZero(state.pendingLinear) || !IsZero(state.pendingAngular);
    if (pending) {
        Wake(rb);
    }
    // A body that still sleeps gets no gravity, or its velocity would grow while it lies at rest.
    // Its current velocities are recorded for contact reports.
    if (!rb.isActive()) {
        state.solverLinear = v;
        state.solverAngular = w;
        return;
    }
    v += state.pendingLinear;
    w += state.pendingAngular;
    state.pendingLinear = state.pendingAngular = Vector3::zero;
    if (body.useGravity) {
        v += gravity * dt;
    }
    // With drag 0.5 and a step of 0.02 the velocity is multiplied by 0.99. The clamp stops a large
    // drag or a long step from reversing the motion.
    v *= std::max(0.0f, 1.0f - body.drag * dt);
    w *= std::max(0.0f, 1.0f - body.angularDrag * dt);
    // Bullet's factors limit what the solver adds, not what setLinearVelocity stores, so gravity
    // and queued changes are masked here for the frozen axes.
    if (body.constraints != RigidbodyConstraints::None) {
        v = Vector3::Scale(v, FromBt(rb.getLinearFactor()));
        w = Vector3::Scale(w, FromBt(rb.getAngularFactor()));
    }
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
    state.solverLinear = v;
    state.solverAngular = w;
}

void PhysicsImpl::Step(float deltaTime) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    lastStep_ = deltaTime;
    // WriteBack stamps the bodies it writes with this number and compares the stamps later in the
    // same step.
    ++steps_;
    // No loop over the rosters is running here, so their holes may close.
    colliders_.Compact();
    bodies_.Compact();
    joints_.Compact();
    Sync(true, deltaTime);
    auto recordPreStep = [](Rigidbody& body) {
        body.preStepVelocity_ =
            body.isKinematic ? Vector3::zero : FromBt(State(body).body->getLinearVelocity());
    };
    // Springs and wheels read the velocities of the last step, before this step's gravity; the
    // pre-step velocity is taken before their pushes. Without them one pass over the bodies does.
    // A body that sleeps, at rest, is left as a visit would leave it: only the awake ones are
    // visited (those the pushers wake are listed as they wake).
    const bool pushers = !joints_.Empty() || !wheels_.empty();
    if (pushers) {
        for (Rigidbody* body : AwakeBodies()) {
            recordPreStep(*body);
        }
        ApplyJoints(deltaTime);
        ApplyWheels(deltaTime);
    }
    // The list is asked for again because joints and wheels may have woken bodies since. It stays
    // as built while the loop runs; a body woken inside the loop shows up at the next call.
    for (Rigidbody* body : AwakeBodies()) {
        if (!pushers) {
            recordPreStep(*body);
        }
        ApplyPending(*body, deltaTime);
    }
    // Zero substeps make Bullet advance once by exactly deltaTime, without splitting or
    // interpolating the time.
    dynamics_.stepSimulation(deltaTime, 0);
    // Poses are written before events are delivered, so event handlers see transforms that match
    // the contacts.
    WriteBack();
    CheckBreaks();
    // Pairs of two sleeping objects carry over unread: the manifolds of awake objects suffice.
    if (contacts_.CarriesSleeping()) {
        dispatcher_.SetView(dynamics_.AwakeManifolds());
    }
    contacts_.GatherPairs();
    // The narrowed view serves the gathering alone; it is reset before event handlers run.
    dispatcher_.SetView(nullptr);
    contacts_.DeliverEvents();
}

const std::vector<Rigidbody*>& PhysicsImpl::AwakeBodies() {
    // The list is rebuilt only when the dynamics world's count of list changes has moved. One is
    // added to the stored count, so 0 cannot stand for a built list.
    if (awakeBodiesAt_ == dynamics_.listChanges() + 1) {
        return awakeBodies_;
    }
    awakeBodiesAt_ = dynamics_.listChanges() + 1;
    awakeBodies_.clear();
    for (btRigidBody* rb : dynamics_.listed()) {
        // A controller's object is also a btRigidBody, but its tag names a collider and no body,
        // so it is passed over.
        if (Rigidbody* body = TagOf(rb)->body) {
            awakeBodies_.push_back(body);
        }
    }
    // Registration order makes the visits independent of the order in which bodies woke.
    std::sort(awakeBodies_.begin(), awakeBodies_.end(),
              [](const Rigidbody* a, const Rigidbody* b) { return State(*a).order < State(*b).order; });
    return awakeBodies_;
}

void PhysicsImpl::WriteBack() {
    for (Rigidbody* body : AwakeBodies()) {
        BodyState& state = State(*body);
        btRigidBody& rb = *state.body;
        if (!body->isKinematic) {
            const btVector3 w = rb.getAngularVelocity();
            // A body spinning at 14 with a limit of 7 has its spin halved and keeps its axis. The
            // limit is applied after the solver, so it holds for the start of the next step.
            const float limit = std::max(0.0f, body->maxAngularVelocity);
            if (w.length2() > limit * limit) {
                rb.setAngularVelocity(w * (limit / w.length()));
            }
        } else {
            // Bullet gave the body a velocity from its move; it is cleared so that the motion does
            // not outlast the step.
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        // The starting point from which ApplyPending measures a kinematic body's next move.
        state.stepStartPose = rb.getWorldTransform();
        // A kinematic body is written only when something moved it, and any other body only while
        // it is active, so resting transforms are left untouched and nothing hears a change.
        if (body->isKinematic ? !state.moveTarget : !rb.isActive()) {
            continue;
        }
        state.moveTarget = false;
        const btTransform& bodyPose = rb.getWorldTransform();
        Transform& transform = *body->transform();
        Vector3 position;
        Quaternion rotation;
        if (IsIdentity(state.comLocal)) {
            position = FromBt(bodyPose.getOrigin());
            rotation = FromBt(bodyPose.getRotation());
        } else {
            // Undoes the shift to the centre of mass, since the transform stands at the object's
            // origin.
            const btTransform pose = bodyPose * state.comLocal.inverse();
            position = FromBt(pose.getOrigin());
            rotation = FromBt(pose.getRotation());
        }
        // A root's local pose is its world pose; one write marks the hierarchy once.
        if (transform.parent() == nullptr) {
            transform.SetLocalPositionAndRotation(position, rotation);
        } else {
            transform.SetPositionAndRotation(position, rotation);
        }
        RecordPose(state, transform);
        state.writtenAt = steps_;
        // Triggers that follow the body move with it; a body that stood still leaves them in place.
        for (Collider* collider : state.followers) {
            PlaceOwnObject(*collider);
            RecordPose(State(*collider), *collider->transform());
        }
    }
    // Only the poses just written have changed since the step began. The bodies written, the
    // colliders their compounds carry and the triggers that follow them agree with the simulation:
    // the next sync has nothing to do for them (re-placing a compound's colliders would drop their
    // contacts). Anything else below a written body, such as a body of its own, was moved by it.
    std::erase_if(heard_, [this](uint32_t slot) {
        const Watched& watched = watched_[slot];
        Transform* transform = watched.transform.Get();
        if (transform == nullptr || transform->watcher() != this || transform->watchSlot() != slot) {
            return true;
        }
        const auto written = [this](const Rigidbody* body) {
            return body != nullptr && State(*body).writtenAt == steps_;
        };
        // A slot is dropped only if its body, when it has one, was written in this step and all
        // its colliders belong to written bodies. A collider with no owner, such as a controller
        // carried by a body, stays listed for the next sync.
        const bool agrees =
            (watched.body == nullptr || written(watched.body)) &&
            std::all_of(watched.colliders.begin(), watched.colliders.end(), [&](const Collider* collider) {
                const ColliderState& state = State(*collider);
                return state.placement != Placement::None && written(state.owner);
            });
        if (agrees) {
            transform->MarkSeen();
        }
        return agrees;
    });
}

// Null for a component without a world, and possibly while the world is quitting, when the system
// is only looked up. Callers have to handle null.
PhysicsImpl* ImplOf(const Component& component) {
    World* world = component.world();
    if (world == nullptr) {
        return nullptr;
    }
    auto* physics =
        world->IsQuitting() ? world->FindSystem<PhysicsWorld>() : &world->GetSystem<PhysicsWorld>();
    return physics != nullptr ? &physics->impl() : nullptr;
}

}  // namespace detail
}  // namespace engine
