/*
 * Decides whether two simulation objects, or two colliders inside them, may meet. The broadphase
 * callback unwraps Bullet's proxies and hands them to the object test, which reduces each tag to a
 * few facts, applies the motion and trigger rules, then compares cached layer masks and ignored
 * pairs. That test is coarse, because one body's tag merges the layers of its children; the
 * per-collider test settles each pair. UpdateTags fills the masks, so it has to run again after a
 * layer, the child list or the matrix changes.
 */
#include "engine/physics/PairFilter.h"

#include <span>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

namespace {

// Defaults describe a plain static collider, so SideOf only sets what differs.
struct PairSide {
    const Rigidbody* body = nullptr;  // the compound's body, or the body a trigger follows
    bool dynamic = false;
    bool moving = false;  // on a body or a controller
    bool trigger = false;
    bool detect = true;
};

// A tag with no body must carry a collider, since it is dereferenced unchecked. A kinematic body
// counts as moving but not dynamic.
PairSide SideOf(const ObjectTag& tag) {
    PairSide side;
    if (tag.body != nullptr) {
        side.body = tag.body;
        side.dynamic = !tag.body->isKinematic;
        side.moving = true;
        side.detect = tag.body->detectCollisions;
        return side;
    }
    const Collider& collider = *tag.collider;
    side.trigger = collider.isTrigger;
    if (collider.shapeKind() == ColliderShape::Controller) {
        side.moving = true;
        side.detect = static_cast<const CharacterController&>(collider).detectCollisions;
        // A controller is solid here whatever its isTrigger says. As it is moving but not dynamic,
        // it pairs with triggers and dynamic bodies, but not with static geometry or another
        // controller.
        side.trigger = false;
        return side;
    }
    // Keeping the owner lets the same-body check stop a trigger from meeting the body it follows.
    side.body = PhysicsImpl::State(collider).owner;
    if (side.body != nullptr) {
        side.moving = true;
        side.detect = side.body->detectCollisions;
    }
    return side;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return ObjectsMayPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                          *static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool PairFilter::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() &&
           ignored_.count(PairKey(PhysicsImpl::State(a).id, PhysicsImpl::State(b).id)) != 0;
}

bool PairFilter::SetIgnored(Collider& a, Collider& b, bool ignore) {
    const uint64_t key = PairKey(PhysicsImpl::State(a).id, PhysicsImpl::State(b).id);
    if (ignore) {
        // The counts change only when the set does, so repeating a call cannot make them drift.
        if (!ignored_.insert(key).second) {
            return false;
        }
        ++PhysicsImpl::State(a).ignores;
        ++PhysicsImpl::State(b).ignores;
        return true;
    }
    if (ignored_.erase(key) == 0) {
        return false;
    }
    --PhysicsImpl::State(a).ignores;
    --PhysicsImpl::State(b).ignores;
    return true;
}

bool PairFilter::ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const {
    const ObjectTag* ta = TagOf(&a);
    const ObjectTag* tb = TagOf(&b);
    if (ta == nullptr || tb == nullptr) {
        return false;
    }
    const PairSide sa = SideOf(*ta);
    const PairSide sb = SideOf(*tb);
    if (!sa.detect || !sb.detect || (sa.body != nullptr && sa.body == sb.body)) {
        return false;
    }
    // A trigger needs one moving side; two solids need one dynamic side. A kinematic body
    // therefore meets a static trigger but not a static wall.
    if (sa.trigger || sb.trigger) {
        if (!sa.moving && !sb.moving) {
            return false;
        }
    } else if (!sa.dynamic && !sb.dynamic) {
        return false;
    }
    // Only one direction of the masks is tested, which relies on the layer matrix being symmetric.
    return (ta->collideBits & tb->layerBits) != 0 && !AllIgnored(*ta, *tb);
}

bool PairFilter::AllIgnored(const ObjectTag& a, const ObjectTag& b) const {
    if (ignored_.empty()) {
        return false;
    }
    const auto colliders = [](const ObjectTag& tag) {
        return tag.body != nullptr
                   ? std::span<Collider* const>(PhysicsImpl::State(*tag.body).children)
                   : std::span<Collider* const>(&tag.collider, tag.collider != nullptr ? 1 : 0);
    };
    const auto as = colliders(a);
    const auto bs = colliders(b);
    // With an empty side the loops below would run zero times and report everything as ignored.
    if (as.empty() || bs.empty()) {
        return false;
    }
    for (const Collider* ca : as) {
        for (const Collider* cb : bs) {
            if (!IsIgnored(*ca, *cb)) {
                return false;
            }
        }
    }
    return true;
}

bool PairFilter::ChildrenMayTouch(const Collider& a, const Collider& b) const {
    return LayersCollide(PhysicsImpl::State(a).layer, PhysicsImpl::State(b).layer) && !IsIgnored(a, b);
}

void PairFilter::UpdateTags(Rigidbody* body, Collider* collider) const {
    ObjectTag& tag = body != nullptr ? PhysicsImpl::State(*body).tag : PhysicsImpl::State(*collider).tag;
    // The masks are built by OR, so old bits must go first. Children on layers 1 and 3 give
    // layerBits 2 | 8 = 10; a body with no children keeps zeros and pairs with nothing.
    tag.layerBits = 0;
    tag.collideBits = 0;
    auto add = [&](const Collider& c) {
        const int layer = PhysicsImpl::State(c).layer & 31;
        tag.layerBits |= 1u << layer;
        tag.collideBits |= layerMatrix[layer];
    };
    if (body != nullptr) {
        for (const Collider* child : PhysicsImpl::State(*body).children) {
            add(*child);
        }
    } else {
        add(*collider);
    }
}

}  // namespace engine::detail
