/*
 * Maps the trigger value to a light and a sliding switch graphic, then passes each event on to
 * GrabbableEvents. Either reference may be missing, and the other part still works.
 */
#include "tovek/props/Flashlight.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"

namespace Tovek {

namespace {
constexpr float cTriggerOn = 0.2f;
}  // namespace

void Flashlight::VisitFields(engine::FieldVisitor& v) {
    GrabbableEvents::VisitFields(v);
    v.Field("SpotLight", SpotLight);
    v.Field("LightSwitch", LightSwitch);
}

void Flashlight::Start() {
    if (engine::Transform* lightSwitch = LightSwitch.Get()) {
        // Recorded before any trigger input moves the switch, since later positions are computed
        // from it.
        originalSwitchPosition = lightSwitch->localPosition();
    }
    if (!SpotLight || !LightSwitch) {
        engine::Debug::LogWarning(
            "Flashlight needs its SpotLight and LightSwitch; the missing one is left alone.", this);
    }
}

void Flashlight::OnTrigger(float value) {
    if (engine::Light* light = SpotLight.Get()) {
        light->SetEnabled(value > cTriggerOn);
    }
    if (engine::Transform* lightSwitch = LightSwitch.Get()) {
        // Scales the start X rather than the current X, so repeated calls do not accumulate: a
        // start X of 0.04 at half trigger gives 0.02.
        lightSwitch->SetLocalPosition(
            {originalSwitchPosition.x * value, originalSwitchPosition.y, originalSwitchPosition.z});
    }
    GrabbableEvents::OnTrigger(value);
}

void Flashlight::OnTriggerUp() {
    if (engine::Light* light = SpotLight.Get()) {
        light->SetEnabled(false);
    }
    if (engine::Transform* lightSwitch = LightSwitch.Get()) {
        lightSwitch->SetLocalPosition(originalSwitchPosition);
    }
    GrabbableEvents::OnTriggerUp();
}

}  // namespace Tovek
