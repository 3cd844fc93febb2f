#pragma once

#include <cstdint>

namespace engine {

/// The world's clocks. Scaled game time runs at timeScale; fixed steps run on scaled time.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double timeSinceLevelLoadStart = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedTimeStep = false;
    // A new fixed step takes effect from the next step.
    float pendingFixedDeltaTime = 0.02f;
    // Fixed steps run so far, for waits on the physics step.
    uint64_t fixedStepCount = 0;
};

/// Reads and writes the current world's clocks, as components expect to.
struct Time {
    /// Game seconds; inside FixedUpdate and the physics callbacks, the physics clock.
    static float time();
    static float unscaledTime();
    static float fixedTime();
    /// Scaled frame time; inside FixedUpdate it equals fixedDeltaTime; 0 at time scale 0.
    static float deltaTime();
    /// min(real frame time, maximumDeltaTime).
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    /// Takes effect from the next step; values <= 0 become 0.0001 with a warning.
    static void SetFixedDeltaTime(float seconds);
    /// fixedDeltaTime / timeScale; equals fixedDeltaTime at time scale 0.
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    /// Negative and non-finite values are refused with a warning.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
