#include "engine/physics/ContactMaterial.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::detail {

namespace {

// A filtered point keeps its place in the manifold but the solver gives it (almost) no impulse.
constexpr float cIgnoredPointCfm = 1e30f;

// Pairs of plain contact materials (see UpdateContactMaterial) are combined here, as the callback
// would: the average of the values each object carries.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Surfaces sliding slower than this against each other at the start of a step use static friction.
constexpr float cStaticFrictionSpeed = 0.01f;

// A point's velocity as the step began: before this step's gravity for a dynamic body (whose
// resting contact would otherwise always look like sliding), the implied move for a kinematic one.
btVector3 StartVelocityAt(const ObjectTag& tag, const btVector3& point) {
    const Rigidbody* body = tag.body;
    if (body == nullptr && tag.collider != nullptr) {
        if (tag.collider->shapeKind() == ColliderShape::Controller) {
            return ToBt(static_cast<const CharacterController&>(*tag.collider).velocity());
        }
        return btVector3(0, 0, 0);
    }
    if (body == nullptr) {
        return btVector3(0, 0, 0);
    }
    const BodyState& state = PhysicsImpl::State(*body);
    const btRigidBody& rb = *state.body;
    const btVector3 linear = body->isKinematic ? ToBt(state.solverLinear) : ToBt(body->preStepVelocity());
    return linear + rb.getAngularVelocity().cross(point - rb.getCenterOfMassPosition());
}

bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                    const btCollisionObjectWrapper* wrap1, int, int index1) {
    ObjectTag* tag0 = TagOf(wrap0->getCollisionObject());
    ObjectTag* tag1 = TagOf(wrap1->getCollisionObject());
    if (tag0 == nullptr || tag1 == nullptr) {
        return false;
    }
    Collider* c0 = tag0->ColliderAt(index0);
    Collider* c1 = tag1->ColliderAt(index1);
    if (c0 == nullptr || c1 == nullptr || !tag0->impl->pairFilter.ChildrenMayTouch(*c0, *c1)) {
        point.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_CFM;
        point.m_contactCFM = cIgnoredPointCfm;
        point.m_combinedFriction = 0.0f;
        point.m_combinedRestitution = 0.0f;
        return false;
    }
    const PhysicsMaterial* m0 = c0->sharedMaterial.Get();
    const PhysicsMaterial* m1 = c1->sharedMaterial.Get();
    m0 = m0 != nullptr ? m0 : &DefaultMaterial();
    m1 = m1 != nullptr ? m1 : &DefaultMaterial();
    // Runs for every point the narrowphase reports, new or kept, so the choice follows the motion.
    // Where static and dynamic friction agree on both sides there is no choice to make.
    bool resting = false;
    if (m0->staticFriction != m0->dynamicFriction || m1->staticFriction != m1->dynamicFriction) {
        btVector3 slide = StartVelocityAt(*tag0, point.getPositionWorldOnA()) -
                          StartVelocityAt(*tag1, point.getPositionWorldOnB());
        slide -= point.m_normalWorldOnB * point.m_normalWorldOnB.dot(slide);
        resting = slide.length2() < cStaticFrictionSpeed * cStaticFrictionSpeed;
    }
    point.m_combinedFriction = resting ? PhysicsMaterial::Combine(m0->staticFriction, m0->frictionCombine,
                                                                  m1->staticFriction, m1->frictionCombine)
                                       : PhysicsMaterial::Combine(m0->dynamicFriction, m0->frictionCombine,
                                                                  m1->dynamicFriction, m1->frictionCombine);
    point.m_combinedRestitution =
        PhysicsMaterial::Combine(m0->bounciness, m0->bounceCombine, m1->bounciness, m1->bounceCombine);
    return false;
}

}  // namespace

const PhysicsMaterial& DefaultMaterial() {
    static const PhysicsMaterial material;
    return material;
}

void InstallContactCallbacks() {
    gContactAddedCallback = &OnContactAdded;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

}  // namespace engine::detail
