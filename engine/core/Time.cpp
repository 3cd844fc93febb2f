/*
 * Answers clock queries from the current world's TimeState, which State() looks up again on each
 * call. Inside a fixed step, time() and deltaTime() switch to the physics values. The setters
 * check their input before storing it.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Without a current world, reads and writes share one static fallback state, whose values are not
// carried into a world created later.
TimeState& State() {
    static TimeState detached;
    World* world = World::Current();
    return world != nullptr ? world->time() : detached;
}

constexpr float cMinimumFixedStep = 0.0001f;

}  // namespace

float Time::time() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedTimeStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    // Returns the pending step, so a new value reads back at once: after setting 0.01 during a
    // 0.02 step, this gives 0.01 while deltaTime() still gives 0.02.
    return State().pendingFixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // The negated comparison also catches NaN, which fails every ordered comparison.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Debug::LogWarning("Fixed time step " + std::to_string(seconds) + " is not positive; using 0.0001.");
        seconds = cMinimumFixedStep;
    }
    State().pendingFixedDeltaTime = seconds < cMinimumFixedStep ? cMinimumFixedStep : seconds;
}

float Time::fixedUnscaledDeltaTime() {
    const TimeState& t = State();
    // A step of 0.02 at time scale 0.5 takes 0.04 unscaled seconds; the test avoids dividing by
    // zero.
    return t.timeScale > 0.0f ? t.pendingFixedDeltaTime / t.timeScale : t.pendingFixedDeltaTime;
}

float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Debug::LogWarning("Time scale must be a finite value of 0 or more.");
        return;
    }
    State().timeScale = scale;
}

float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // Invalid values are dropped without a warning and the old limit stays.
    if (seconds > 0.0f && std::isfinite(seconds)) {
        State().maximumDeltaTime = seconds;
    }
}
float Time::timeSinceLevelLoad() {
    const TimeState& t = State();
    // Subtracting as doubles before narrowing keeps small differences exact late in a long
    // session.
    return static_cast<float>(t.time - t.timeSinceLevelLoadStart);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
int Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedTimeStep;
}

}  // namespace engine
