#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tovek/core/SceneEvents.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// Angle events and step snapping of a grabbable part turning about its local Y (a dial, a valve):
/// reports the angle when it changes and, in steps, clicks and pulses the holding hand.
class HingeHelper : public GrabbableEvents {
public:
    /// Report and show the angle in steps.
    bool SnapToDegrees = false;
    /// Degrees per step.
    float SnapDegrees = 5.0f;
    /// Turned to the snapped angle.
    engine::Ref<engine::Transform> SnapGraphics;
    /// Click at each step.
    engine::Ref<engine::AudioClip> SnapSound;
    float RandomizePitch = 0.001f;
    /// 0..1: amplitude of the step pulse; 0 disables it.
    float SnapHaptics = 0.5f;
    engine::Ref<engine::Text> LabelToUpdate;

    /// Degrees, when it changed.
    FloatEvent onHingeChange;
    /// The snapped angle, when it changed.
    FloatEvent onHingeSnapChange;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnRelease() override;
    void OnHingeChange(float hingeAngle);
    void OnSnapChange(float hingeAngle);

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::Rigidbody> rigid;
    float lastDeg = 0.0f;
    float lastSnapDeg = 0.0f;
    // What the label shows, so it is rewritten only when it changes.
    float labelValue = 0.0f;
    bool labelWritten = false;
};

}  // namespace Tovek
