#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "tovek/grab/GrabbableEvents.h"

namespace Tovek {

/// A held torch: lit while its trigger is past 0.2, with the switch graphic following the trigger.
class Flashlight : public GrabbableEvents {
public:
    engine::Ref<engine::Light> SpotLight;
    /// The switch graphic; its local X follows the trigger from 0 to its start X.
    engine::Ref<engine::Transform> LightSwitch;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnTrigger(float value) override;
    void OnTriggerUp() override;

    void Start() override;

private:
    // Run-time state
    engine::Vector3 originalSwitchPosition;
};

}  // namespace Tovek
