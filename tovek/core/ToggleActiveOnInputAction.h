#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "tovek/input/ControllerBinding.h"

namespace Tovek {

/// Flips an object's active state when an input action performs, or on every frame a controller
/// binding reads true (so a ...Down binding flips once per press).
class ToggleActiveOnInputAction : public engine::Behaviour {
public:
    engine::Ref<engine::InputActionReference> InputAction;
    engine::Ref<engine::GameObject> ToggleObject;
    ControllerBinding controllerBinding = ControllerBinding::None;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void ToggleActive(const engine::CallbackContext& context);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Flip();

    // Run-time state
    engine::Ref<engine::InputActionReference> subscribedReference;
    engine::StaticEvent::Token performedToken = 0;
};

}  // namespace Tovek
