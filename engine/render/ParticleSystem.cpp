/*
 * Runs particle effects as a clock plus a list of remaining lifetimes. Play, Stop, Clear and Emit
 * change that state and then call UpdateRegistration, which adds the system to the world's
 * RenderSystem or takes it out. While registered, it gets one Simulate call per frame, which ages
 * particles, advances the cycle and emits through Emit. State must be changed before
 * UpdateRegistration is called, since the decision is read from playing_ and lifetimes_.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleSystem::MainModule::VisitFields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpeed", simulationSpeed);
    v.Field("maxParticles", maxParticles);
    v.Field("playOnAwake", playOnAwake);
    v.Field("useUnscaledTime", useUnscaledTime);
}

void ParticleSystem::EmissionModule::VisitFields(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("rateOverTime", rateOverTime);
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("main", main);
    v.Field("emission", emission);
}

// Without children this touches only the system itself and needs no game object. Otherwise the
// list is gathered in full before the first system is changed.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F apply) {
    if (!withChildren) {
        apply(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems) {
        apply(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A system that is still playing, paused or not, keeps its cycle time and fractional
        // births, so Play resumes it; one that is not playing starts a new cycle.
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitAccumulator_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
        s.emitting_ = true;
        // The cap is raised to 0 before the cast, because a negative int would become a huge
        // size_t.
        s.lifetimes_.reserve(static_cast<size_t>(std::max(s.main.maxParticles, 0)));
        s.UpdateRegistration();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.emitting_ = false;
        s.time_ = 0.0f;
        // With StopEmitting the survivors stay in the list, which keeps the system registered so
        // that Simulate can age them until they die.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            s.lifetimes_.clear();
        }
        s.UpdateRegistration();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // Only a system with something to hold becomes paused; one that is not playing and has no
    // particles stays unpaused.
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.paused_ = s.playing_ || !s.lifetimes_.empty(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.lifetimes_.clear();
        s.UpdateRegistration();
    });
}

// Births are cut to the free room: with maxParticles 1000 and 990 alive, Emit(25) adds 10. If the
// cap was lowered below the living count, room is negative and counts as 0, which also keeps the
// clamp's bounds in order. A startLifetime of 0 or less adds nothing.
void ParticleSystem::Emit(int count) {
    const int room = std::max(main.maxParticles, 0) - particleCount();
    const int born = std::clamp(count, 0, std::max(room, 0));
    if (main.startLifetime > 0.0f) {
        lifetimes_.insert(lifetimes_.end(), static_cast<size_t>(born), main.startLifetime);
    }
    // Particles emitted while not playing still need the per-frame call to age, so this may
    // register the system.
    UpdateRegistration();
}

void ParticleSystem::Simulate(float deltaTime, float unscaledDeltaTime) {
    if (paused_) {
        return;
    }
    // A negative simulationSpeed counts as 0, so time stands still rather than running backwards.
    const float dt =
        (main.useUnscaledTime ? unscaledDeltaTime : deltaTime) * std::max(main.simulationSpeed, 0.0f);
    // Older particles die first, so ages are updated before this frame's births.
    size_t alive = 0;
    // Survivors are packed to the front in place; alive cannot pass the read position, so no
    // unread value is overwritten. With dt 0.1, {0.05, 2, 1} becomes {1.9, 0.9}.
    for (float left : lifetimes_) {
        left -= dt;
        if (left > 0.0f) {
            lifetimes_[alive++] = left;
        }
    }
    lifetimes_.resize(alive);
    if (playing_ && emitting_) {
        float emitTime = dt;
        time_ += dt;
        if (time_ >= main.duration) {
            // A looping cycle carries its overshoot on: duration 5 and time 5.2 give 0.2. A
            // duration of 0 takes the other branch, as fmod by zero gives NaN.
            if (main.loop && main.duration > 0.0f) {
                time_ = std::fmod(time_, main.duration);
            } else {
                // Only the part of the step inside the cycle emits: from 4.9 with dt 0.3 and
                // duration 5, time reaches 5.2, so 0.1 seconds count.
                emitTime -= time_ - main.duration;
                time_ = main.duration;
                emitting_ = false;
            }
        }
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // Fractions of a particle carry over between frames. At rate 10 and dt 0.016 each
            // frame adds 0.16, so the seventh reaches 1.12, births one and keeps 0.12. The floor
            // at 0 covers a duration shortened to below the current time.
            emitAccumulator_ += emission.rateOverTime * std::max(emitTime, 0.0f);
            const int births = static_cast<int>(std::floor(emitAccumulator_));
            emitAccumulator_ -= static_cast<float>(births);
            Emit(births);
        }
    }
    // A finished cycle counts as playing until its last particle dies.
    if (playing_ && !emitting_ && lifetimes_.empty()) {
        playing_ = false;
    }
    UpdateRegistration();
}

// registered_ mirrors membership in the RenderSystem's list, so repeated calls do nothing. Without
// a world it is left unchanged, and a later call can still settle it.
void ParticleSystem::UpdateRegistration() {
    const bool wanted = (playing_ || !lifetimes_.empty()) && gameObject() != nullptr && !IsRemoved();
    if (wanted == registered_ || world() == nullptr) {
        return;
    }
    RenderSystem& system = world()->GetSystem<RenderSystem>();
    if (wanted) {
        system.AddParticles(*this);
    } else {
        system.RemoveParticles(*this);
    }
    registered_ = wanted;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// Both reasons to stay registered are cleared first, so the update drops the pointer the
// RenderSystem holds.
void ParticleSystem::OnDestroy() {
    playing_ = false;
    lifetimes_.clear();
    UpdateRegistration();
}

}  // namespace engine
