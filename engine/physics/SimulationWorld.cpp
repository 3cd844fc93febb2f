#include "engine/physics/SimulationWorld.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// A body's place in Bullet's list of non-static bodies is kept in its third user index, and
// whether it is listed here in its second.
constexpr int cListed = 0x51ee9;
// Listed, and asleep as the current step began.
constexpr int cAsleepAtStart = 0x51eea;
// The links are walked while awake objects make up less than this share of all (1 in 4).
constexpr size_t cNarrowShare = 4;

// Bit for bit the zero that Bullet gives a sleeping body's velocity.
bool IsPlainZero(const btVector3& v) {
    return !std::signbit(v.x()) && !std::signbit(v.y()) && !std::signbit(v.z()) && v.x() == 0.0f &&
           v.y() == 0.0f && v.z() == 0.0f;
}

btBroadphaseProxy* ProxyOf(const btCollisionObject* object) {
    return const_cast<btCollisionObject*>(object)->getBroadphaseHandle();
}

bool IsListed(const btRigidBody& body) {
    return body.getUserIndex2() == cListed || body.getUserIndex2() == cAsleepAtStart;
}

// Bullet's island pass marks whatever stays outside the islands (static and kinematic objects) as
// islandless, and a contact or joint of such an object then counts as its partner's. The islands
// here never reach a kinematic body, so one that was once dynamic would keep its old island and
// take its contacts there: it is marked as it joins, which every kinematic change goes through.
void MarkIslandless(btRigidBody& body) {
    if (body.isStaticOrKinematicObject()) {
        body.setIslandTag(-1);
        body.setCompanionId(-2);
    }
}

}  // namespace

// ---- dispatcher ----

SimulationDispatcher::SimulationDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    pairListener_.owner = this;
}

bool SimulationDispatcher::MayWake(const btCollisionObject* object) {
    return btRigidBody::upcast(object) != nullptr || object->getActivationState() != ISLAND_SLEEPING;
}

const std::vector<const btCollisionObject*>& SimulationDispatcher::PartnersOf(
    const btCollisionObject* object) const {
    static const std::vector<const btCollisionObject*> none;
    const auto at = links_.find(object);
    return at != links_.end() ? at->second.partners : none;
}

const std::vector<btPersistentManifold*>& SimulationDispatcher::ManifoldsOf(
    const btCollisionObject* object) const {
    static const std::vector<btPersistentManifold*> none;
    const auto at = links_.find(object);
    return at != links_.end() ? at->second.manifolds : none;
}

void SimulationDispatcher::Drop(const btCollisionObject* object, const auto& member, const auto& value) {
    const auto at = links_.find(object);
    if (at == links_.end()) {
        return;
    }
    auto& list = at->second.*member;
    if (const auto found = std::find(list.begin(), list.end(), value); found != list.end()) {
        *found = list.back();
        list.pop_back();
    }
    if (at->second.partners.empty() && at->second.manifolds.empty()) {
        links_.erase(at);
    }
}

btPersistentManifold* SimulationDispatcher::getNewManifold(const btCollisionObject* b0,
                                                           const btCollisionObject* b1) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(b0, b1);
    // A query's object is in no world: its manifold lives for the query alone and is not kept.
    const bool inWorld = b0->getBroadphaseHandle() != nullptr && b1->getBroadphaseHandle() != nullptr;
    char kept = 0;
    if (inWorld && MayWake(b0)) {
        links_[b0].manifolds.push_back(manifold);
        kept |= 1;
    }
    if (inWorld && MayWake(b1)) {
        links_[b1].manifolds.push_back(manifold);
        kept |= 2;
    }
    kept_.push_back(kept);
    return manifold;
}

void SimulationDispatcher::releaseManifold(btPersistentManifold* manifold) {
    // Bullet moves its last manifold into the freed place; the marks follow. The objects may be
    // gone by now (a removed body's continuous contacts): they are only looked up, never read.
    const int index = manifold->m_index1a;
    const char kept = kept_[index];
    kept_[index] = kept_.back();
    kept_.pop_back();
    if ((kept & 1) != 0) {
        Drop(manifold->getBody0(), &Links::manifolds, manifold);
    }
    if ((kept & 2) != 0) {
        Drop(manifold->getBody1(), &Links::manifolds, manifold);
    }
    btCollisionDispatcher::releaseManifold(manifold);
}

int SimulationDispatcher::getNumManifolds() const {
    return view_ != nullptr ? static_cast<int>(view_->size()) : btCollisionDispatcher::getNumManifolds();
}

btPersistentManifold* SimulationDispatcher::getManifoldByIndexInternal(int index) {
    return view_ != nullptr ? (*view_)[index] : btCollisionDispatcher::getManifoldByIndexInternal(index);
}

btPersistentManifold** SimulationDispatcher::getInternalManifoldPointer() {
    if (view_ != nullptr) {
        return view_->empty() ? nullptr : const_cast<btPersistentManifold**>(view_->data());
    }
    return btCollisionDispatcher::getInternalManifoldPointer();
}

btBroadphasePair* SimulationDispatcher::PairListener::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                                         btBroadphaseProxy* proxy1) {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (MayWake(a)) {
        owner->links_[a].partners.push_back(b);
    }
    if (MayWake(b)) {
        owner->links_[b].partners.push_back(a);
    }
    return nullptr;
}

void* SimulationDispatcher::PairListener::removeOverlappingPair(btBroadphaseProxy* proxy0,
                                                                btBroadphaseProxy* proxy1, btDispatcher*) {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    owner->Drop(a, &Links::partners, b);
    owner->Drop(b, &Links::partners, a);
    return nullptr;
}

// The cache removes such pairs one by one, through removeOverlappingPair.
void SimulationDispatcher::PairListener::removeOverlappingPairsContainingProxy(btBroadphaseProxy*,
                                                                               btDispatcher*) {}

void SimulationDispatcher::DispatchPairsOf(std::span<btCollisionObject* const> awake,
                                           btOverlappingPairCache& pairs, const btDispatcherInfo& info) {
    scratchPairs_.clear();
    for (btCollisionObject* object : awake) {
        for (const btCollisionObject* partner : PartnersOf(object)) {
            if (btBroadphasePair* pair = pairs.findPair(ProxyOf(object), ProxyOf(partner))) {
                scratchPairs_.push_back(pair);
            }
        }
    }
    // The cache's order: pairs sit in one array.
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()), scratchPairs_.end());
    for (btBroadphasePair* pair : scratchPairs_) {
        getNearCallback()(*pair, *this, info);
    }
}

// ---- islands ----

void SimulationIslands::updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) {
    if (world->narrow_) {
        world->GatherIslandObjects();
    } else {
        btSimulationIslandManager::updateActivationState(collisionWorld, dispatcher);
    }
}

void SimulationIslands::storeIslandActivationState(btCollisionWorld* collisionWorld) {
    if (world->narrow_) {
        world->StoreIslandObjects();
    } else {
        btSimulationIslandManager::storeIslandActivationState(collisionWorld);
    }
}

// ---- solver ----

btScalar SimulationSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                      btDispatcher* dispatcher) {
    if (world != nullptr) {
        for (int i = 0; i < numBodies; ++i) {
            if (btRigidBody* body = btRigidBody::upcast(bodies[i]); body != nullptr && body->isActive()) {
                world->List(*body);
            }
        }
    }
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                           constraints, numConstraints, info, debugDrawer,
                                                           dispatcher);
}

SimulationWorld::SimulationWorld(SimulationDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 SimulationSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), dispatcher_(dispatcher) {
    solver->world = this;
    islands_.world = this;
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(&dispatcher->pairListener());
}

void SimulationWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    MarkIslandless(*body);
    if (m_nonStaticRigidBodies.size() > before) {
        body->setUserIndex3(before);
        List(*body);
    }
}

void SimulationWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    MarkIslandless(*body);
    if (m_nonStaticRigidBodies.size() > before) {
        body->setUserIndex3(before);
        List(*body);
    }
}

void SimulationWorld::removeRigidBody(btRigidBody* body) {
    // Bullet's own removal moves the last body into the freed place; so does this one.
    const int index = body->getUserIndex3();
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (index >= 0 && index <= last && m_nonStaticRigidBodies[index] == body) {
        m_nonStaticRigidBodies.swap(index, last);
        m_nonStaticRigidBodies.pop_back();
        if (index < last) {
            m_nonStaticRigidBodies[index]->setUserIndex3(index);
            sorted_ = false;
        }
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    body->setUserIndex3(-1);
    if (IsListed(*body)) {
        body->setUserIndex2(-1);
        std::erase(listed_, body);
    }
    ++listChanges_;
    btCollisionWorld::removeCollisionObject(body);
}

void SimulationWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (btRigidBody::upcast(object) == nullptr && object->isActive()) {
        awakeObjects_.push_back(object);
    }
}

void SimulationWorld::removeCollisionObject(btCollisionObject* object) {
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        removeRigidBody(body);
        return;
    }
    std::erase(awakeObjects_, object);
    btCollisionWorld::removeCollisionObject(object);
}

void SimulationWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs || !narrow_) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    rebound_.clear();
    for (btRigidBody* body : listed_) {
        if (body->isActive()) {
            rebound_.push_back(body);
        }
    }
    for (btCollisionObject* object : awakeObjects_) {
        if (object->isActive()) {
            rebound_.push_back(object);
        }
    }
    // The broadphase's trees depend on the order of updates.
    std::sort(rebound_.begin(), rebound_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* object : rebound_) {
        updateSingleAabb(object);
    }
}

bool SimulationWorld::InWorld(const btCollisionObject* object) const {
    const int index = object->getWorldArrayIndex();
    return index >= 0 && index < m_collisionObjects.size() && m_collisionObjects[index] == object;
}

void SimulationWorld::performDiscreteCollisionDetection() {
    if (m_forceUpdateAllAabbs || getDispatchInfo().m_deterministicOverlappingPairs || !narrow_) {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        return;
    }
    // Bullet's order: bounds, broadphase, narrowphase. The objects re-bounded are the awake ones.
    updateAabbs();
    computeOverlappingPairs();
    dispatcher_->DispatchPairsOf(rebound_, *m_broadphasePairCache->getOverlappingPairCache(),
                                 getDispatchInfo());
}

void SimulationWorld::GatherIslandObjects() {
    // Bullet numbers every dynamic object, joins those its pairs join, and builds islands of them
    // all. Only islands with an awake member, or one that a step may wake, can change; they are
    // closed under pairs, so they are built here from their seeds alone, numbered in Bullet's order.
    ++islandStamp_;
    if (islandStamp_ < 0) {
        islandStamp_ = 1;
    }
    islandObjects_.clear();
    const auto add = [this](const btCollisionObject* constObject) {
        auto* object = const_cast<btCollisionObject*>(constObject);
        if (!object->isStaticOrKinematicObject() && object->getUserIndex() != islandStamp_ &&
            InWorld(object)) {
            object->setUserIndex(islandStamp_);
            islandObjects_.push_back(object);
        }
    };
    // An awake kinematic object wakes what its manifolds touch.
    const auto addTouched = [&](const btCollisionObject* object) {
        if (object->isKinematicObject() && object->getActivationState() != ISLAND_SLEEPING &&
            object->hasContactResponse()) {
            for (const btPersistentManifold* manifold : dispatcher_->ManifoldsOf(object)) {
                add(manifold->getBody0() == object ? manifold->getBody1() : manifold->getBody0());
            }
        }
    };
    for (const btRigidBody* body : listed_) {
        if (body->getActivationState() != ISLAND_SLEEPING) {
            add(body);
        }
        addTouched(body);
    }
    for (const btCollisionObject* object : awakeObjects_) {
        addTouched(object);
    }
    // Every joint's bodies, whose island numbers order the joints; and continuous contacts.
    for (int i = 0; i < m_constraints.size(); ++i) {
        add(&m_constraints[i]->getRigidBodyA());
        add(&m_constraints[i]->getRigidBodyB());
    }
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        add(m_predictiveManifolds[i]->getBody0());
        add(m_predictiveManifolds[i]->getBody1());
    }
    for (size_t i = 0; i < islandObjects_.size(); ++i) {
        const btCollisionObject* object = islandObjects_[i];
        if (object->mergesSimulationIslands()) {
            for (const btCollisionObject* partner : dispatcher_->PartnersOf(object)) {
                if (partner->mergesSimulationIslands()) {
                    add(partner);
                }
            }
        }
    }
    std::sort(islandObjects_.begin(), islandObjects_.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    for (size_t i = 0; i < islandObjects_.size(); ++i) {
        islandObjects_[i]->setIslandTag(static_cast<int>(i));
        islandObjects_[i]->setCompanionId(-1);
        islandObjects_[i]->setHitFraction(1.0f);
    }
    btUnionFind& unionFind = islands_.getUnionFind();
    unionFind.reset(static_cast<int>(islandObjects_.size()));
    // Joined in the pair cache's order, each pair as Bullet sees it (joining is not symmetric).
    scratchPairs_.clear();
    btOverlappingPairCache& pairs = *m_broadphasePairCache->getOverlappingPairCache();
    for (const btCollisionObject* object : islandObjects_) {
        if (!object->mergesSimulationIslands()) {
            continue;
        }
        for (const btCollisionObject* partner : dispatcher_->PartnersOf(object)) {
            if (partner->mergesSimulationIslands() && object < partner) {
                if (btBroadphasePair* pair = pairs.findPair(ProxyOf(object), ProxyOf(partner))) {
                    scratchPairs_.push_back(pair);
                }
            }
        }
    }
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    for (const btBroadphasePair* pair : scratchPairs_) {
        const auto* a = static_cast<const btCollisionObject*>(pair->m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair->m_pProxy1->m_clientObject);
        unionFind.unite(a->getIslandTag(), b->getIslandTag());
    }
}

void SimulationWorld::StoreIslandObjects() {
    btUnionFind& unionFind = islands_.getUnionFind();
    for (size_t i = 0; i < islandObjects_.size(); ++i) {
        btCollisionObject* object = islandObjects_[i];
        const int index = static_cast<int>(i);
        object->setIslandTag(unionFind.find(index));
        unionFind.getElement(index).m_sz = object->getWorldArrayIndex();
        object->setCompanionId(-1);
    }
}

void SimulationWorld::TakeManifolds(const btCollisionObject* object,
                                    std::vector<btPersistentManifold*>& manifolds) const {
    const auto& taken = dispatcher_->ManifoldsOf(object);
    manifolds.insert(manifolds.end(), taken.begin(), taken.end());
}

void SimulationWorld::SortManifolds(std::vector<btPersistentManifold*>& manifolds) {
    // Each manifold's place is read once, not at every comparison.
    byIndex_.clear();
    for (btPersistentManifold* manifold : manifolds) {
        byIndex_.emplace_back(manifold->m_index1a, manifold);
    }
    std::sort(byIndex_.begin(), byIndex_.end());
    byIndex_.erase(std::unique(byIndex_.begin(), byIndex_.end()), byIndex_.end());
    manifolds.clear();
    for (const auto& entry : byIndex_) {
        manifolds.push_back(entry.second);
    }
}

void SimulationWorld::CleanPairsOf(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    btOverlappingPairCache& pairs = *m_broadphasePairCache->getOverlappingPairCache();
    // A body's links hold all its pairs; other objects are rarely rebuilt and take Bullet's walk.
    if (btRigidBody::upcast(&object) == nullptr) {
        pairs.cleanProxyFromPairs(proxy, dispatcher_);
        return;
    }
    // In the cache's order, as Bullet's walk meets them: releasing manifolds reorders the rest.
    scratchPairs_.clear();
    for (const btCollisionObject* partner : dispatcher_->PartnersOf(&object)) {
        if (btBroadphasePair* pair = pairs.findPair(proxy, ProxyOf(partner))) {
            scratchPairs_.push_back(pair);
        }
    }
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    for (btBroadphasePair* pair : scratchPairs_) {
        pairs.cleanOverlappingPair(*pair, dispatcher_);
    }
}

const std::vector<btPersistentManifold*>* SimulationWorld::AwakeManifolds() {
    if (!narrow_) {
        return nullptr;
    }
    awakeManifolds_.clear();
    for (const btRigidBody* body : listed_) {
        if (body->isActive()) {
            TakeManifolds(body, awakeManifolds_);
        }
    }
    for (const btCollisionObject* object : awakeObjects_) {
        if (object->isActive()) {
            TakeManifolds(object, awakeManifolds_);
        }
    }
    SortManifolds(awakeManifolds_);
    return &awakeManifolds_;
}

void SimulationWorld::solveConstraints(btContactSolverInfo& info) {
    if (!narrow_) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    // The islands walk the manifolds of their objects and of every awake object (Bullet's walk of
    // all manifolds passes over those of two sleeping objects), in the dispatcher's order.
    islandManifolds_.clear();
    for (const btCollisionObject* object : islandObjects_) {
        TakeManifolds(object, islandManifolds_);
    }
    for (const btRigidBody* body : listed_) {
        TakeManifolds(body, islandManifolds_);
    }
    for (const btCollisionObject* object : awakeObjects_) {
        TakeManifolds(object, islandManifolds_);
    }
    SortManifolds(islandManifolds_);
    dispatcher_->SetView(&islandManifolds_);
    btDiscreteDynamicsWorld::solveConstraints(info);
    dispatcher_->SetView(nullptr);
}

void SimulationWorld::Wake(btRigidBody& body) {
    body.activate(true);
    List(body);
}

void SimulationWorld::List(btRigidBody& body) {
    const int index = body.getUserIndex3();
    if (IsListed(body) || index < 0 || index >= m_nonStaticRigidBodies.size() ||
        m_nonStaticRigidBodies[index] != &body) {
        return;
    }
    body.setUserIndex2(cListed);
    listed_.push_back(&body);
    sorted_ = false;
    ++listChanges_;
}

void SimulationWorld::SortListed() {
    if (!sorted_) {
        std::sort(listed_.begin(), listed_.end(), [](const btRigidBody* a, const btRigidBody* b) {
            return a->getUserIndex3() < b->getUserIndex3();
        });
        sorted_ = true;
    }
}

// Each pass below is Bullet's, over the listed bodies instead of all of them.

void SimulationWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* body : listed_) {
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);
        }
    }
}

void SimulationWorld::applyGravity() {
    for (btRigidBody* body : listed_) {
        if (body->isActive()) {
            body->applyGravity();
        }
    }
}

void SimulationWorld::predictUnconstraintMotion(btScalar timeStep) {
    SortListed();
    // Reaching awake objects through their links pays where they are few; where most objects are
    // awake, Bullet's walks of everything cost less. Both give the same step.
    narrow_ = (listed_.size() + awakeObjects_.size()) * cNarrowShare <
              static_cast<size_t>(m_collisionObjects.size());
    for (btRigidBody* body : listed_) {
        // The step's first pass to reach a sleeping body (the kinematic state and gravity before it
        // pass over them). A body asleep and at rest now that is still asleep at the end has been
        // left as every later step would leave it.
        const bool resting = body->getActivationState() == ISLAND_SLEEPING &&
                             IsPlainZero(body->getLinearVelocity()) &&
                             IsPlainZero(body->getAngularVelocity());
        body->setUserIndex2(resting ? cAsleepAtStart : cListed);
        if (!body->isStaticOrKinematicObject()) {
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
}

void SimulationWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    if (!listed_.empty()) {
        createPredictiveContactsInternal(listed_.data(), static_cast<int>(listed_.size()), timeStep);
    }
}

void SimulationWorld::integrateTransforms(btScalar timeStep) {
    // Islands may have woken and listed bodies since the first pass.
    SortListed();
    if (!listed_.empty()) {
        integrateTransformsInternal(listed_.data(), static_cast<int>(listed_.size()), timeStep);
    }
}

void SimulationWorld::updateActivationState(btScalar timeStep) {
    for (btRigidBody* body : listed_) {
        body->updateDeactivation(timeStep);
        if (body->wantsSleeping()) {
            if (body->isStaticOrKinematicObject()) {
                body->setActivationState(ISLAND_SLEEPING);
            } else {
                if (body->getActivationState() == ACTIVE_TAG) {
                    body->setActivationState(WANTS_DEACTIVATION);
                }
                if (body->getActivationState() == ISLAND_SLEEPING) {
                    body->setAngularVelocity(btVector3(0, 0, 0));
                    body->setLinearVelocity(btVector3(0, 0, 0));
                }
            }
        } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
            body->setActivationState(ACTIVE_TAG);
        }
    }
}

void SimulationWorld::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (btRigidBody* body : listed_) {
        if (body->isActive()) {
            synchronizeSingleMotionState(body);
        }
    }
}

void SimulationWorld::clearForces() {
    for (btRigidBody* body : listed_) {
        body->clearForces();
    }
    // The step's last pass: bodies that slept through it leave the list.
    if (std::erase_if(listed_, [](btRigidBody* body) {
            const bool slept =
                body->getUserIndex2() == cAsleepAtStart && body->getActivationState() == ISLAND_SLEEPING;
            body->setUserIndex2(slept ? -1 : cListed);
            return slept;
        }) > 0) {
        ++listChanges_;
    }
}

}  // namespace engine::detail
