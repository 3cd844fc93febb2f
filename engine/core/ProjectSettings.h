#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// Project-wide settings, read from the project settings file by the data module (tags and layer
/// names live in LayerMask.h). Host modules read them when they set themselves up.
struct ProjectSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Queries whose trigger interaction is "use global" hit triggers when this is set.
    bool queriesHitTriggers = true;
    /// rad/s, given to new bodies.
    float defaultMaxAngularSpeed = 7.0f;
    /// Hz, reported by the simulated display.
    float defaultDisplayRefreshRate = 72.0f;
    int screenWidth = 1920;
    int screenHeight = 1080;
    /// Bit j of row i: layers i and j collide. Symmetric; all collide by default.
    std::array<uint32_t, 32> layerCollisionMatrix = DefaultMatrix();
    /// Scene names in build order; the first is the start scene.
    std::vector<std::string> scenes;

    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (layerCollisionMatrix[a] & (1u << b)) != 0;
    }
    void SetLayersCollide(int a, int b, bool collide) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) {
            return;
        }
        if (collide) {
            layerCollisionMatrix[a] |= 1u << b;
            layerCollisionMatrix[b] |= 1u << a;
        } else {
            layerCollisionMatrix[a] &= ~(1u << b);
            layerCollisionMatrix[b] &= ~(1u << a);
        }
    }

    /// The settings in force for the process.
    static ProjectSettings& Current();
    /// Back to the built-in defaults (tests).
    static void Reset();

private:
    static std::array<uint32_t, 32> DefaultMatrix() {
        std::array<uint32_t, 32> matrix;
        matrix.fill(0xffffffffu);
        return matrix;
    }
};

}  // namespace engine
