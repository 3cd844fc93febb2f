#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One global deterministic generator; tests seed it with InitState.
struct Random {
    static void InitState(uint32_t seed);
    /// Uniform on [min, max], both ends inclusive.
    static float Range(float min, float max);
    /// Uniform on [min, max), as the engine's integer form; min when max <= min.
    static int Range(int min, int max);
    /// Uniform on [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine
