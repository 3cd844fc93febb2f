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
    engine::InputActionReference* reference = InputAction.Get();
    subscribedAction = reference != nullptr ? reference->action() : nullptr;
    if (subscribedAction != nullptr) {
        performedToken = subscribedAction->performed.Subscribe(
            this, [this](const engine::CallbackContext& context) { ToggleActive(context); });
    }
}

void ToggleActiveOnInputAction::OnDisable() {
    // The reference keeps its actions alive, so the action subscribed at enable is still there.
    if (subscribedAction != nullptr && InputAction) {
        subscribedAction->performed.Unsubscribe(performedToken);
    }
    subscribedAction = nullptr;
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
