/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks on behaviours. GatherPairs
 * copies the touching points into points_ and folds them into current_, one record per collider
 * pair sorted by key. DeliverEvents then walks current_ against previous_, the pairs of the step
 * before, lists the differences as events, calls the receivers and makes current_ the new
 * previous_. It has to run after GatherPairs and before the next one, because records index into
 * points_. Pairs are dropped silently through collider epochs or by key.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

namespace {

// Points further apart than this are not reported as touching.
constexpr float cContactOffset = 0.01f;

// Calls the enabled behaviours of the object whose type overrides one of `point`'s callbacks.
void CallBehaviours(GameObject& object, CallPoint point, const auto& call) {
    // The mask kept for the whole object spares walking its components when none has this
    // callback.
    if (!Has(object.componentCallPoints(), point)) {
        return;
    }
    const auto& components = object.components();
    // Walks by index and rereads the size each time, since a callback may add components and that
    // would invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        // Only behaviours have call points.
        if (Has(component->type().callPoints, point)) {
            auto& behaviour = static_cast<Behaviour&>(*component);
            // Tested right before the call, so a behaviour disabled by an earlier one in this loop
            // is skipped.
            if (behaviour.isActiveAndEnabled()) {
                call(behaviour);
            }
        }
    }
}

bool Hears(const GameObject* object, CallPoint point) {
    return object != nullptr && Has(object->componentCallPoints(), point);
}

// Whether a contact of this simulation object has anyone to hear it: a receiver on one of its
// colliders' objects or on its body's.
bool Hears(const ObjectTag& tag, CallPoint point) {
    // A tag with a body stands for that body and all its child colliders; one without a body must
    // have a collider, which is dereferenced below.
    if (tag.body != nullptr) {
        if (Hears(tag.body->gameObject(), point)) {
            return true;
        }
        for (const Collider* child : PhysicsImpl::State(*tag.body).children) {
            if (Hears(child->gameObject(), point)) {
                return true;
            }
        }
        return false;
    }
    const Rigidbody* followed = PhysicsImpl::State(*tag.collider).owner;
    return Hears(tag.collider->gameObject(), point) ||
           (followed != nullptr && Hears(followed->gameObject(), point));
}

// The simulation object that stands for the collider, or null when it is not in the simulation.
const btCollisionObject* SimulationObject(const Collider& collider) {
    // A compound child has no object of its own, so its body's object answers for it, including
    // whether it sleeps.
    const ColliderState& state = PhysicsImpl::State(collider);
    if (state.placement == Placement::Compound && state.owner != nullptr) {
        return PhysicsImpl::State(*state.owner).body.get();
    }
    return state.placement == Placement::Own ? state.object.get() : nullptr;
}

}  // namespace

// Uses the velocities stored for the solver rather than the body's present ones, which already
// contain the collision response. The spin adds angular x r: with angular (0, 0, 2) and r (1, 0,
// 0), the point moves an extra (0, 2, 0).
Vector3 ContactTracker::SolverPointVelocity(const Collider& collider, const Vector3& point) const {
    if (collider.shapeKind() == ColliderShape::Controller) {
        return static_cast<const CharacterController&>(collider).velocity();
    }
    const Rigidbody* body = PhysicsImpl::State(collider).owner;
    if (body == nullptr) {
        return Vector3::zero;
    }
    const BodyState& state = PhysicsImpl::State(*body);
    const Vector3 r = point - FromBt(state.body->getCenterOfMassPosition());
    return state.solverLinear + Vector3::Cross(state.solverAngular, r);
}

void ContactTracker::GatherPairs() {
    // Where a pair's manifold may have gone without a step (shapes rebuilt, objects taken out or
    // refiltered), sleeping pairs are read afresh once.
    carrySleeping_ = !pairsCleaned_;
    pairsCleaned_ = false;
    const bool carrySleeping = carrySleeping_;
    points_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    btPersistentManifold* const* all = dispatcher_.getInternalManifoldPointer();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = all[m];
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        ObjectTag* t0 = TagOf(o0);
        ObjectTag* t1 = TagOf(o1);
        // A manifold can outlive its last point. Skipping it leaves the pair out of current_,
        // which is what later produces the exit.
        if (t0 == nullptr || t1 == nullptr || manifold->getNumContacts() == 0) {
            continue;
        }
        // Two sleeping objects keep their manifold as it was; their pairs carry over untouched.
        const bool sleeping = !o0->isActive() && !o1->isActive();
        if (sleeping && carrySleeping) {
            continue;
        }
        const bool triggerPair = !o0->hasContactResponse() || !o1->hasContactResponse();
        const CallPoint heard = triggerPair ? CallPoint::OnTrigger : CallPoint::OnCollision;
        // Pairs nobody listens to are not recorded at all. A receiver added while two awake
        // objects already touch therefore gets an enter first, not a stay.
        if ((!Hears(*t0, heard) && !Hears(*t1, heard)) || !impl_.pairFilter.ObjectsMayPair(*o0, *o1)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Triggers need real overlap, while solid contacts allow a small gap: a distance of
            // 0.005 is a collision point but not a trigger point.
            if (point.getDistance() > (triggerPair ? 0.0f : cContactOffset)) {
                continue;
            }
            Collider* c0 = t0->ColliderAt(point.m_index0);
            Collider* c1 = t1->ColliderAt(point.m_index1);
            if (c0 == nullptr || c1 == nullptr || !impl_.pairFilter.ChildrenMayTouch(*c0, *c1)) {
                continue;
            }
            PointEntry entry;
            entry.trigger = triggerPair;
            entry.sleeping = sleeping;
            entry.key = PairKey(PhysicsImpl::State(*c0).id, PhysicsImpl::State(*c1).id);
            // Puts the collider with the lower id in a, whichever order Bullet lists them in.
            // Bullet's normal points from the second object toward the first, so it is negated on
            // a swap and always points out of b toward a. With ids 7 and 3, a is collider 3 and
            // the normal is flipped.
            const bool swap = PhysicsImpl::State(*c0).id > PhysicsImpl::State(*c1).id;
            entry.a = swap ? c1 : c0;
            entry.b = swap ? c0 : c1;
            const Vector3 normal = FromBt(point.m_normalWorldOnB);
            entry.normal = swap ? -normal : normal;
            entry.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            entry.separation = point.getDistance();
            entry.impulse = point.getAppliedImpulse();
            entry.order = static_cast<uint32_t>(points_.size());
            points_.push_back(entry);
        }
    }
    // A plain sort on (pair, order) rather than a stable one: a stable sort allocates every step.
    std::sort(points_.begin(), points_.end(), [](const PointEntry& a, const PointEntry& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    current_.clear();
    // Each run of equal keys becomes one record: keys 5, 5, 9 give one with begin 0 and count 2,
    // and one with begin 2 and count 1. A single point from an awake manifold makes the whole pair
    // awake.
    for (size_t i = 0; i < points_.size();) {
        size_t end = i;
        bool sleeping = true;
        while (end < points_.size() && points_[end].key == points_[i].key) {
            sleeping = sleeping && points_[end].sleeping;
            ++end;
        }
        PairRecord record;
        record.key = points_[i].key;
        record.a = points_[i].a;
        record.b = points_[i].b;
        record.epochA = PhysicsImpl::State(*points_[i].a).epoch;
        record.epochB = PhysicsImpl::State(*points_[i].b).epoch;
        record.trigger = points_[i].trigger;
        record.sleeping = sleeping;
        record.pointsBegin = i;
        record.pointsCount = end - i;
        current_.push_back(record);
        i = end;
    }
}

// Merges two lists sorted by key. With 3 and 5 in previous_ and 5 and 9 in current_, pair 3 exits,
// 5 stays and 9 enters. All events are collected before the first callback runs, so what callbacks
// do can't disturb the walk.
void ContactTracker::DeliverEvents() {
    events_.clear();
    size_t c = 0;
    size_t p = 0;
    while (c < current_.size() || p < previous_.size()) {
        // A stale record is passed over without an exit. If its pair still touches, the key now
        // has no partner in previous_ and is reported as an enter.
        if (p < previous_.size() && Stale(previous_[p])) {
            ++p;
            continue;
        }
        if (p >= previous_.size() || (c < current_.size() && current_[c].key < previous_[p].key)) {
            events_.push_back({EventKind::Enter, current_[c].trigger, false, c});
            ++c;
        } else if (c >= current_.size() || previous_[p].key < current_[c].key) {
            // GatherPairs skipped sleeping manifolds, so absence from current_ doesn't mean these
            // two parted. The record is kept without an event, and its count is zeroed because its
            // old points are gone from points_. When sleeping pairs were read afresh, absence is
            // real and the pair exits.
            if (carrySleeping_ && Asleep(previous_[p])) {
                carried_.push_back(previous_[p]);
                carried_.back().pointsCount = 0;
            } else {
                events_.push_back({EventKind::Exit, previous_[p].trigger, true, p});
            }
            ++p;
        } else {
            // The pair changed between trigger and solid, so it ends under the old kind and begins
            // under the new one.
            if (current_[c].trigger != previous_[p].trigger) {
                events_.push_back({EventKind::Exit, previous_[p].trigger, true, p});
                events_.push_back({EventKind::Enter, current_[c].trigger, false, c});
            } else if (!current_[c].sleeping) {
                events_.push_back({EventKind::Stay, current_[c].trigger, false, c});
            }
            ++c;
            ++p;
        }
    }
    // While this is set, PurgePair only queues its key: events hold indices into previous_, and
    // erasing a record would shift them.
    delivering_ = true;
    // All trigger events go out before the first collision event.
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggers = pass == 0;
        for (const Event& event : events_) {
            if (event.trigger != triggers) {
                continue;
            }
            const PairRecord& record = event.fromPrevious ? previous_[event.index] : current_[event.index];
            if (Collider* a = record.a.Get()) {
                if (Collider* b = record.b.Get()) {
                    Deliver(*a, *b, event.kind, record, true, triggers);
                }
            }
            // Both Refs are resolved again because the callbacks for the first side may have
            // destroyed either collider.
            if (Collider* b = record.b.Get()) {
                if (Collider* a = record.a.Get()) {
                    Deliver(*b, *a, event.kind, record, false, triggers);
                }
            }
        }
    }
    delivering_ = false;
    previous_.clear();
    if (carried_.empty()) {
        previous_.swap(current_);
    } else {
        // Both inputs are in key order and share no key, since a pair is carried only when
        // current_ lacks it. The result stays sorted, as the next walk requires.
        std::merge(current_.begin(), current_.end(), carried_.begin(), carried_.end(),
                   std::back_inserter(previous_),
                   [](const PairRecord& a, const PairRecord& b) { return a.key < b.key; });
        carried_.clear();
    }
    current_.clear();
    // Runs once previous_ holds this step's pairs, so a purge asked for in a callback also removes
    // a pair that was entered just now.
    for (uint64_t key : purgeKeys_) {
        PurgePair(key);
    }
    purgeKeys_.clear();
}

void ContactTracker::Deliver(Collider& self, Collider& other, EventKind kind, const PairRecord& record,
                             bool selfIsA, bool trigger) {
    GameObject* own = self.gameObject();
    Rigidbody* body = impl_.AttachedBody(self);
    // Null when the body sits on the collider's own object, which would otherwise be called twice.
    GameObject* bodyObject = body != nullptr && body->gameObject() != own ? body->gameObject() : nullptr;
    Ref<Collider> selfRef(&self);
    Ref<Collider> otherRef(&other);
    if (trigger) {
        for (GameObject* target : {own, bodyObject}) {
            if (target == nullptr || target->IsRemoved()) {
                continue;
            }
            CallBehaviours(*target, CallPoint::OnTrigger, [&](Behaviour& behaviour) {
                // An earlier behaviour in the same round may have destroyed one of the colliders;
                // the remaining ones are then not called.
                Collider* live = otherRef.Get();
                if (live == nullptr || !selfRef) {
                    return;
                }
                if (kind == EventKind::Enter) {
                    behaviour.OnTriggerEnter(*live);
                } else if (kind == EventKind::Stay) {
                    behaviour.OnTriggerStay(*live);
                } else {
                    behaviour.OnTriggerExit(*live);
                }
            });
        }
        return;
    }
    // One member object is refilled for each delivery, which reuses the storage of its contact
    // list. Its contents hold only until the next delivery.
    Collision& collision = collision_;
    Rigidbody* otherBody = impl_.AttachedBody(other);
    collision.collider_ = &other;
    collision.rigidbody_ = otherBody;
    collision.gameObject_ = otherBody != nullptr ? otherBody->gameObject() : other.gameObject();
    collision.contacts_.clear();
    collision.impulse_ = Vector3::zero;
    collision.relativeVelocity_ = Vector3::zero;
    // An exit record comes from the previous step, and its range would index points_ that have
    // since been replaced.
    if (kind != EventKind::Exit) {
        for (size_t i = record.pointsBegin; i < record.pointsBegin + record.pointsCount; ++i) {
            const PointEntry& entry = points_[i];
            ContactPoint contact;
            contact.point = entry.point;
            contact.normal = selfIsA ? entry.normal : -entry.normal;
            contact.separation = entry.separation;
            contact.thisColliderRef = &self;
            contact.otherColliderRef = &other;
            collision.contacts_.push_back(contact);
            // Sums the normal impulses as the receiver feels them: points of 3 and 2 along (0, 1,
            // 0) give a (0, 5, 0) and b (0, -5, 0).
            collision.impulse_ += contact.normal * entry.impulse;
        }
        if (!collision.contacts_.empty()) {
            // The first point in manifold order stands for the whole contact, so rotating bodies
            // may have other relative velocities at the remaining points.
            const Vector3 at = collision.contacts_.front().point;
            collision.relativeVelocity_ = SolverPointVelocity(self, at) - SolverPointVelocity(other, at);
        }
    }
    for (GameObject* target : {own, bodyObject}) {
        if (target == nullptr || target->IsRemoved()) {
            continue;
        }
        CallBehaviours(*target, CallPoint::OnCollision, [&](Behaviour& behaviour) {
            if (!selfRef || !otherRef) {
                return;
            }
            if (kind == EventKind::Enter) {
                behaviour.OnCollisionEnter(collision);
            } else if (kind == EventKind::Stay) {
                behaviour.OnCollisionStay(collision);
            } else {
                behaviour.OnCollisionExit(collision);
            }
        });
    }
}

// No list is searched: records hold the epochs read when they were gathered, and Stale compares
// them on the next walk. That makes it usable during delivery too.
void ContactTracker::PurgePairs(Collider& collider) {
    // The collider's recorded pairs go stale at once; whatever it touches next is a fresh enter.
    ++PhysicsImpl::State(collider).epoch;
}

// A collider that is gone or has no simulation object counts as not asleep, so its pair is not
// carried over.
bool ContactTracker::Asleep(const PairRecord& record) {
    const Collider* a = record.a.Get();
    const Collider* b = record.b.Get();
    const btCollisionObject* oa = a != nullptr ? SimulationObject(*a) : nullptr;
    const btCollisionObject* ob = b != nullptr ? SimulationObject(*b) : nullptr;
    return oa != nullptr && ob != nullptr && !oa->isActive() && !ob->isActive();
}

bool ContactTracker::Stale(const PairRecord& record) {
    const Collider* a = record.a.Get();
    const Collider* b = record.b.Get();
    return a == nullptr || b == nullptr || PhysicsImpl::State(*a).epoch != record.epochA ||
           PhysicsImpl::State(*b).epoch != record.epochB;
}

void ContactTracker::PurgePair(uint64_t key) {
    if (delivering_) {
        purgeKeys_.push_back(key);
        return;
    }
    std::erase_if(previous_, [key](const PairRecord& r) { return r.key == key; });
}

}  // namespace engine::detail
