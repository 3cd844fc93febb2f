#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Tovek {

class ScreenFader;

/// Darkens the view while the head is pushed into geometry. Lives on a head collider that physics
/// keeps out of walls: the further the tracked eye (DistanceTransform) gets from it, the deeper the
/// head is in the wall.
class HeadCollisionFade : public engine::Behaviour {
public:
    /// Output: metres between this collider and the eye, rewritten every late update (0 while
    /// nothing is touched).
    float FadeDistance = 0.1f;
    /// Metres above which the view fades in.
    float FadeOutDistance = 0.045f;
    /// The level the fade starts from while touching.
    float MinFade = 0.5f;
    float MaxFade = 0.95f;
    /// Fade level change per second.
    float FadeSpeed = 1.0f;
    /// Measure only while a headset is active.
    bool CheckOnlyIfHMDActive = false;
    /// Held items do not count as contacts.
    bool IgnoreHeldGrabbables = true;
    /// The tracked eye.
    engine::Ref<engine::Transform> DistanceTransform;
    /// Output: the number of colliders in `collisions`.
    int cols = 0;
    /// Colliders the head touches now.
    std::vector<engine::Ref<engine::Collider>> collisions;

    void VisitFields(engine::FieldVisitor& v) override;

    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    bool Counts(const engine::Collision& collision) const;

    // Run-time state
    engine::Ref<ScreenFader> fader;
    float currentFade = 0.0f;
    float lastFade = 0.0f;
    bool reportedNoEye = false;
};

}  // namespace Tovek
