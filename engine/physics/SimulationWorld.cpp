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

// Bit for bit the zero that Bullet gives a sleeping body's velocity.
bool IsPlainZero(const btVector3& v) {
    return !std::signbit(v.x()) && !std::signbit(v.y()) && !std::signbit(v.z()) && v.x() == 0.0f &&
           v.y() == 0.0f && v.z() == 0.0f;
}

bool IsListed(const btRigidBody& body) {
    return body.getUserIndex2() == cListed || body.getUserIndex2() == cAsleepAtStart;
}

}  // namespace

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

SimulationWorld::SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 SimulationSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    solver->world = this;
}

void SimulationWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    if (m_nonStaticRigidBodies.size() > before) {
        body->setUserIndex3(before);
        List(*body);
    }
}

void SimulationWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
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
        }
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    body->setUserIndex3(-1);
    if (IsListed(*body)) {
        body->setUserIndex2(-1);
        std::erase(listed_, body);
    }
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
    if (m_forceUpdateAllAabbs) {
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
}

void SimulationWorld::SortListed() {
    std::sort(listed_.begin(), listed_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getUserIndex3() < b->getUserIndex3();
    });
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
    for (btRigidBody* body : listed_) {
        // The step's first pass. A body asleep and at rest now that is still asleep at the end has
        // been left as every later step would leave it.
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
    std::erase_if(listed_, [](btRigidBody* body) {
        const bool slept =
            body->getUserIndex2() == cAsleepAtStart && body->getActivationState() == ISLAND_SLEEPING;
        body->setUserIndex2(slept ? -1 : cListed);
        return slept;
    });
}

}  // namespace engine::detail
