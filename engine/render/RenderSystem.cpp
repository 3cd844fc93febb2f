/*
 * Holds plain pointers to cameras and particle systems that it does not own. The components add
 * and remove themselves, and BeforeRender passes the frame's scaled and unscaled times to each
 * listed particle system. Entries are matched by address, so adding twice or removing an absent
 * one changes nothing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}
template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    auto found = std::find(list.begin(), list.end(), &item);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    cameras_.reserve(8);
    particles_.reserve(64);
}

void RenderSystem::BeforeRender() {
    const TimeState& time = world_.time();
    // From the back: a system that finishes removes itself.
    for (size_t i = particles_.size(); i-- > 0;) {
        // Simulate may shrink the list, so the index is checked again. When the system at i
        // removes itself, only entries already advanced shift down, and none is skipped.
        if (i < particles_.size()) {
            particles_[i]->Simulate(time.deltaTime, time.unscaledDeltaTime);
        }
    }
}

// Only the pointers are dropped; a component that removes itself afterwards finds no entry, and
// nothing happens.
void RenderSystem::OnWorldShutdown() {
    cameras_.clear();
    particles_.clear();
}

void RenderSystem::AddCamera(Camera& camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::RemoveCamera(Camera& camera) {
    RemoveItem(cameras_, camera);
}
void RenderSystem::AddParticles(ParticleSystem& particles) {
    AddOnce(particles_, particles);
}
void RenderSystem::RemoveParticles(ParticleSystem& particles) {
    RemoveItem(particles_, particles);
}

}  // namespace engine
