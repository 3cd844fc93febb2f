/*
 * Polls one pinch action per hand on every update, stores the value and turns it into the
 * ForceGrab flag of that hand's grabber. The actions are enabled and disabled together with the
 * component. The two hands share no state, so either can be left unconfigured.
 */
#include "tovek/hands/XRHandsController.h"

#include "engine/core/Fields.h"
#include "engine/input/InputAction.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

namespace {

// An unset action reads no pinch, and its grabber is left to its own rules.
void Pinch(const engine::Ref<engine::InputActionReference>& reference, float& amount, Grabber* grabber) {
    const engine::InputAction* action = engine::ActionOf(reference);
    if (action == nullptr) {
        return;
    }
    // The amount is stored even when there is no grabber to drive.
    amount = action->ReadValue<float>();
    if (grabber != nullptr) {
        // The flag is rewritten on each update, so a value set elsewhere does not last. The
        // comparison is exact: 1.0 sets it, 0.99 clears it.
        grabber->ForceGrab = amount == 1.0f;
    }
}

}  // namespace

void XRHandsController::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("LeftPinchGrabber", LeftPinchGrabber);
    visitor.Field("RightPinchGrabber", RightPinchGrabber);
    visitor.Field("OnLeftPinchAction", OnLeftPinchAction);
    visitor.Field("OnRightPinchAction", OnRightPinchAction);
    visitor.Field("LeftPinchAmount", LeftPinchAmount);
    visitor.Field("RightPinchAmount", RightPinchAmount);
}

void XRHandsController::OnEnable() {
    // The loop goes over addresses, so the references are not copied into the list.
    for (const auto* reference : {&OnLeftPinchAction, &OnRightPinchAction}) {
        if (engine::InputAction* action = engine::ActionOf(*reference)) {
            action->Enable();
        }
    }
}

void XRHandsController::OnDisable() {
    for (const auto* reference : {&OnLeftPinchAction, &OnRightPinchAction}) {
        if (engine::InputAction* action = engine::ActionOf(*reference)) {
            action->Disable();
        }
    }
}

void XRHandsController::Update() {
    Pinch(OnLeftPinchAction, LeftPinchAmount, LeftPinchGrabber.Get());
    Pinch(OnRightPinchAction, RightPinchAmount, RightPinchGrabber.Get());
}

}  // namespace Tovek
