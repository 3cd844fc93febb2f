#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tovek {

class Grabbable;

/// A slide moved by the hand along its local Z between two bounds, for items whose hold physics is
/// None; it can ease back to its start when let go.
class SliderLinear : public engine::Behaviour {
public:
    /// Bounds of the local Z travel.
    float MinLocalZ = -0.03f;
    float MaxLocalZ = 0.0f;
    /// m/s of the return to the start position when let go; 0 leaves it where it is.
    float AnimateSlideReturn = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void UpdateHeldSlide();

    void Start() override;
    void Update() override;

private:
    void ClampSlide();

    // Run-time state
    engine::Ref<Grabbable> thisGrabbable;
    engine::Vector3 initialLocalPosition;
};

}  // namespace Tovek
