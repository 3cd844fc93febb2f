#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

namespace detail {
class PhysicsImpl;
}  // namespace detail

/// The world's simulation. Each fixed step, after FixedUpdate: transform writes, settings, moves,
/// forces and drag go in; one simulation step of exactly the fixed step runs; bodies write their
/// poses back; then every trigger callback, then every collision callback.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void PhysicsStep(float deltaTime) override;
    void OnWorldShutdown() override;

    /// Brings the simulation up to date with the transforms written so far.
    void SyncTransforms();

    detail::PhysicsImpl& impl() { return *impl_; }

    /// The current world's simulation, made on first use; null when there is no current world.
    static PhysicsWorld* Current();

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace engine
