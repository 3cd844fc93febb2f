#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tovek/grab/GrabbableEvents.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Tovek {

/// A held trolley that slides along its line: to the end on trigger or the second button, back to
/// the start on the first button, with a sliding sound while it moves.
class Zipline : public GrabbableEvents {
public:
    engine::Ref<engine::Transform> ZiplineStart;
    engine::Ref<engine::Transform> ZiplineEnd;
    /// m/s along the line (with linear movement), else the easing rate.
    float ZiplineSpeed = 1.0f;
    bool UseLinearMovement = true;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnTrigger(float value) override;
    void OnButton1() override;
    void OnButton2() override;

    void Start() override;
    void Update() override;

private:
    void MoveTrolley(const engine::Vector3& target, bool forward);

    // Run-time state
    float lastMoveTime = -1.0f;
    bool movingForward = true;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Tovek
