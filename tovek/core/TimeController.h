#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/InputActionReference.h"

namespace engine {
class GameObject;
}

namespace Tovek {

/// Slow motion: scales time and the physics step together while the Y button or an action is
/// held, while forced, or for a requested number of seconds, with a slow-down and a speed-up
/// sound and a short pulse on the left controller.
class TimeController : public engine::Behaviour {
public:
    /// Time scale while slowed.
    float SlowTimeScale = 0.5f;
    /// The left controller's secondary button slows time while held.
    bool YKeySlowsTime = true;
    /// An action whose value above 0 slows time while held.
    engine::Ref<engine::InputActionReference> SlowTimeAction;
    /// Played when slow motion starts.
    engine::Ref<engine::AudioClip> SlowTimeClip;
    /// Played when it ends; its length (seconds) is also the length of the haptic pulses.
    engine::Ref<engine::AudioClip> SpeedupTimeClip;
    /// At start, set the physics step from the display refresh rate.
    bool SetFixedDelta = false;
    /// Evaluate the input each frame.
    bool CheckInput = true;
    /// Keeps slow motion on while set (with CheckInput).
    bool ForceTimeScale = false;

    static void AddRequiredComponents(engine::GameObject& object);
    void VisitFields(engine::FieldVisitor& visitor) override;

    bool TimeSlowing() const { return timeSlowing; }

    /// Enters slow motion now.
    void SlowTime();
    /// Adds `seconds` (game time) of slow motion; values <= 0 change nothing.
    virtual void SlowTime(float seconds);
    /// Starts the return to normal time once the slow-down clip has finished.
    void ResumeTime();
    virtual bool SlowTimeInputDown();

    void Start() override;
    void Update() override;

private:
    engine::Routine ResumeTimeRoutine();
    void Pulse();

    // Run-time state
    bool timeSlowing = false;
    bool resuming = false;
    float startFixedDelta = 0.02f;
    engine::Ref<engine::AudioSource> audioSource;
    float slowTimeBudget = 0.0f;
    engine::Coroutine resumeRoutine;
    // A resume asked for while the slow-down clip still played; retried every frame so an
    // expired budget cannot leave time slowed.
    bool resumePending = false;
};

}  // namespace Tovek
