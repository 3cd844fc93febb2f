#include "tovek/core/ToggleActiveOnInputAction.h"

#include "engine/core/Fields.h"
#include "tovek/core/ControllerBindingHelper.h"

namespace Tovek {

void ToggleActiveOnInputAction::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("InputAction", InputAction);
    v.Field("ToggleObject", ToggleObject);
    v.Field("controllerBinding", controllerBinding);
}

void ToggleActiveOnInputAction::OnEnable() {
    if (engine::InputAction* action = engine::ActionOf(InputAction)) {
        subscribedReference = InputAction;
        performedToken = action->performed.Subscribe(
            this, [this](const engine::CallbackContext& context) { ToggleActive(context); });
    }
}

void ToggleActiveOnInputAction::OnDisable() {
    // Through the reference subscribed to, not the setting, which may name another one by now; the
    // reference keeps its action alive.
    if (const engine::InputActionReference* reference = subscribedReference.Get()) {
        reference->action()->performed.Unsubscribe(performedToken);
    }
    subscribedReference = nullptr;
    performedToken = 0;
}

void ToggleActiveOnInputAction::ToggleActive(const engine::CallbackContext& context) {
    static_cast<void>(context);
    Flip();
}

void ToggleActiveOnInputAction::Update() {
    if (controllerBinding != ControllerBinding::None &&
        ControllerBindingHelper::GetBindingValue(controllerBinding)) {
        Flip();
    }
}

void ToggleActiveOnInputAction::Flip() {
    if (engine::GameObject* target = ToggleObject.Get()) {
        target->SetActive(!target->activeSelf());
    }
}

}  // namespace Tovek
