#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumValues.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
ENGINE_ENUM_VALUES(ParticleSystemStopBehavior, 0, 1)

/// Particle effects (sparks, jets, muzzle flashes) as counts and timing: particles are born by
/// emission or Emit and live for startLifetime; nothing moves or is drawn.
class ParticleSystem final : public Component {
public:
    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        bool loop = true;
        /// Seconds each particle lives.
        float startLifetime = 5.0f;
        /// m/s, stored.
        float startSpeed = 5.0f;
        /// Metres, stored.
        float startSize = 1.0f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        /// Multiplies the simulation's time.
        float simulationSpeed = 1.0f;
        /// Births beyond this many living particles are dropped.
        int maxParticles = 1000;
        bool playOnAwake = true;
        /// Run on real time rather than game time.
        bool useUnscaledTime = false;

        void VisitFields(FieldVisitor& visitor);
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second while playing.
        float rateOverTime = 10.0f;

        void VisitFields(FieldVisitor& visitor);
    };

    MainModule main;
    EmissionModule emission;

    /// Starts (or resumes) emission, with the child systems when asked.
    void Play(bool withChildren = true);
    /// Ends emission; living particles die out unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Holds time: nothing is born or dies until Play.
    void Pause(bool withChildren = true);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Births `count` particles now, playing or not.
    void Emit(int count);

    /// From Play until stopped, or until a non-looping cycle ends and its particles have died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    /// Not playing and no particle alive.
    bool isStopped() const { return !playing_ && lifetimes_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    int particleCount() const { return static_cast<int>(lifetimes_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderSystem;
    template <class F>
    void ForEachSystem(bool withChildren, F apply);
    void Simulate(float deltaTime, float unscaledDeltaTime);
    void UpdateRegistration();

    // Run-time state
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool registered_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    // Seconds left for each living particle.
    std::vector<float> lifetimes_;
};

}  // namespace engine
