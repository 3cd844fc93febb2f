#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionReference.h"

namespace Tovek {

class Grabber;

/// Turns hand-tracking pinches into forced grabs: a full pinch grabs, anything less leaves the
/// grabber's own release rules to act.
class XRHandsController : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftPinchGrabber;
    engine::Ref<Grabber> RightPinchGrabber;
    /// Pinch values 0..1.
    engine::Ref<engine::InputActionReference> OnLeftPinchAction;
    engine::Ref<engine::InputActionReference> OnRightPinchAction;
    /// The values last read.
    float LeftPinchAmount = 0.0f;
    float RightPinchAmount = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Tovek
