#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class ParticleSystem;

/// Keeps the enabled cameras (for Camera::main and renderer visibility) and advances playing
/// particle systems once per frame, before rendering.
class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(World& world);

    const std::vector<Camera*>& cameras() const { return cameras_; }

    void BeforeRender() override;
    void OnWorldShutdown() override;

private:
    friend class Camera;
    friend class ParticleSystem;
    // Cameras and particle systems add themselves on enable or play and leave on disable and
    // destroy, so these pointers never outlive their components.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddParticles(ParticleSystem& particles);
    void RemoveParticles(ParticleSystem& particles);

    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
