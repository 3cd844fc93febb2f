#pragma once

// Private to engine/physics: Bullet's dynamics world, walking only the bodies that may be awake.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class SimulationWorld;

/// Bullet's solver, telling the world which bodies its islands hand over: a sleeping body that an
/// awake island takes in is woken there, inside the step.
class SimulationSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

    SimulationWorld* world = nullptr;
};

/// Bullet's discrete dynamics world, but its passes over the bodies (kinematic state, gravity,
/// damping and prediction, bounds, continuous contacts, integration, deactivation, forces) walk
/// only the objects that may be awake, in the order Bullet keeps them, so a sleeping body costs those passes
/// nothing and every result stays as Bullet's own.
///
/// A body is listed when it joins the world, when something wakes it (Wake, or an awake island
/// taking it in), and leaves the list once it has slept through a whole step: from then on Bullet's
/// passes would leave it as it is. Code that wakes a body outside a step goes through Wake.
class SimulationWorld final : public btDiscreteDynamicsWorld {
public:
    SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, SimulationSolver* solver,
                    btCollisionConfiguration* configuration);

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    /// As Bullet's, without its search of every body.
    void removeRigidBody(btRigidBody* body) override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    /// Bullet re-bounds the awake objects (without forceUpdateAllAabbs), in its own order.
    void updateAabbs() override;

    /// Wakes the body and lists it.
    void Wake(btRigidBody& body);
    /// Lists a body of the world that is, or is about to be, awake.
    void List(btRigidBody& body);
    /// The bodies that may be awake, in no set order; kinematic bodies and controllers included.
    const std::vector<btRigidBody*>& listed() const { return listed_; }

protected:
    void saveKinematicState(btScalar timeStep) override;
    void applyGravity() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;
    void synchronizeMotionStates() override;
    void clearForces() override;

private:
    /// Into the order of Bullet's own list of bodies.
    void SortListed();

    std::vector<btRigidBody*> listed_;
    // Objects that are not bodies and are awake when they join (triggers, the ones that follow a
    // body); static ones sleep for good.
    std::vector<btCollisionObject*> awakeObjects_;
    std::vector<btCollisionObject*> rebound_;
};

}  // namespace engine::detail
