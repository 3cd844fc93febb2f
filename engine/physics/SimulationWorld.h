#pragma once

// Private to engine/physics: Bullet's dynamics world, dispatcher, islands and solver, reaching
// only the objects that may be awake where few are.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

class SimulationWorld;

/// Bullet's dispatcher, also keeping for each object that may wake its broadphase pairs and its
/// contact manifolds, so that a step can reach the pairs and manifolds of its awake objects
/// without walking everyone's. Pairs are heard through the pair cache's internal callback.
class SimulationDispatcher final : public btCollisionDispatcher {
public:
    explicit SimulationDispatcher(btCollisionConfiguration* configuration);

    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    // While a view is set, the manifolds Bullet walks are the view's.
    int getNumManifolds() const override;
    btPersistentManifold* getManifoldByIndexInternal(int index) override;
    btPersistentManifold** getInternalManifoldPointer() override;

    /// The object's overlapping partners and manifolds; empty for an object that cannot wake.
    const std::vector<const btCollisionObject*>& PartnersOf(const btCollisionObject* object) const;
    const std::vector<btPersistentManifold*>& ManifoldsOf(const btCollisionObject* object) const;
    /// Runs the narrowphase on the pairs with an awake side, in the pair cache's order: Bullet's
    /// own pass over every pair does nothing for a pair of two sleeping objects.
    void DispatchPairsOf(std::span<btCollisionObject* const> awake, btOverlappingPairCache& pairs,
                         const btDispatcherInfo& info);
    void SetView(const std::vector<btPersistentManifold*>* view) { view_ = view; }

    btOverlappingPairCallback& pairListener() { return pairListener_; }

private:
    struct Links {
        std::vector<const btCollisionObject*> partners;
        std::vector<btPersistentManifold*> manifolds;
    };
    struct PairListener final : btOverlappingPairCallback {
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
        void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                    btDispatcher* dispatcher) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                   btDispatcher* dispatcher) override;
        SimulationDispatcher* owner = nullptr;
    };
    /// Static objects sleep for good: they keep no links (a floor would keep thousands).
    static bool MayWake(const btCollisionObject* object);
    friend class SimulationWorld;
    void Drop(const btCollisionObject* object, const auto& member, const auto& value);

    std::unordered_map<const btCollisionObject*, Links> links_;
    // For each of Bullet's manifolds, in its order: which sides' links hold it (bit 0, bit 1).
    std::vector<char> kept_;
    PairListener pairListener_;
    const std::vector<btPersistentManifold*>* view_ = nullptr;
    std::vector<btBroadphasePair*> scratchPairs_;
};

/// Bullet's island manager over the objects that can take part in this step's islands: the awake
/// ones, those an awake kinematic touches, those of joints and of continuous contacts, and whatever
/// their pairs join them to. Islands of sleeping objects alone come out of Bullet's pass unchanged,
/// so leaving them out changes nothing but the cost.
class SimulationIslands final : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

    SimulationWorld* world = nullptr;
};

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
    SimulationWorld(SimulationDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                    SimulationSolver* solver, btCollisionConfiguration* configuration);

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
    /// Moves on whenever a body joins or leaves the list.
    uint64_t listChanges() const { return listChanges_; }
    /// Drops what the narrowphase cached for the object's pairs (algorithms and manifolds), as
    /// Bullet's cleanProxyFromPairs does; for a body without its walk of every pair.
    void CleanPairsOf(btCollisionObject& object);
    /// The manifolds with an awake side, in the dispatcher's order; null where the step found
    /// most objects awake (walking them all is then cheaper).
    const std::vector<btPersistentManifold*>* AwakeManifolds();

protected:
    void saveKinematicState(btScalar timeStep) override;
    void applyGravity() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;
    void synchronizeMotionStates() override;
    void clearForces() override;
    void performDiscreteCollisionDetection() override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    friend class SimulationIslands;
    /// Into the order of Bullet's own list of bodies.
    void SortListed();
    bool InWorld(const btCollisionObject* object) const;
    void GatherIslandObjects();
    void StoreIslandObjects();
    /// Adds the object's manifolds to the list.
    void TakeManifolds(const btCollisionObject* object, std::vector<btPersistentManifold*>& manifolds) const;
    /// Into the dispatcher's order, each once.
    void SortManifolds(std::vector<btPersistentManifold*>& manifolds);

    std::vector<btRigidBody*> listed_;
    // Whether the list is in Bullet's order; removals that move a body in Bullet's list undo it.
    bool sorted_ = true;
    uint64_t listChanges_ = 0;
    // Objects that are not bodies and are awake when they join (triggers, the ones that follow a
    // body); static ones sleep for good.
    std::vector<btCollisionObject*> awakeObjects_;
    std::vector<btCollisionObject*> rebound_;
    SimulationDispatcher* dispatcher_;
    SimulationIslands islands_;
    // This step's island objects, in Bullet's order of objects, and the manifolds they may have.
    std::vector<btCollisionObject*> islandObjects_;
    std::vector<btPersistentManifold*> islandManifolds_;
    std::vector<btBroadphasePair*> scratchPairs_;
    std::vector<btPersistentManifold*> awakeManifolds_;
    std::vector<std::pair<int, btPersistentManifold*>> byIndex_;
    // This step reaches awake objects through their links (few awake) rather than by Bullet's walks.
    bool narrow_ = false;
    int islandStamp_ = 0;
};

}  // namespace engine::detail
