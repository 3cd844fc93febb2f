/*
 * Sets the rig's height offset to the difference between a wanted eye height and the measured
 * camera height. Calibration runs from a delayed routine after Start, from an input action, or by
 * direct call. Start makes the first subscription to the action; after that, enabling and
 * disabling the component add and remove it.
 */
#include "tovek/player/CalibratePlayerHeight.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

namespace {
constexpr float cStartDelay = 0.1f;
}  // namespace

void CalibratePlayerHeight::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DesiredPlayerHeight", DesiredPlayerHeight);
    v.Field("PlayerController", PlayerController);
    v.Field("CalibrateOnStart", CalibrateOnStart);
    v.Field("CalibrateHeightAction", CalibrateHeightAction);
}

void CalibratePlayerHeight::Start() {
    started = true;
    SubscribeToAction();
    if (!PlayerController) {
        PlayerController = GetComponentInChildren<TovekPlayerController>();
    }
    if (CalibrateOnStart) {
        StartCoroutine(CalibrateAfterStart());
    }
}

engine::Routine CalibratePlayerHeight::CalibrateAfterStart() {
    co_await engine::WaitForSeconds{cStartDelay};
    // The offset has to be remembered before calibration overwrites it, or ResetPlayerHeight would
    // restore the calibrated value.
    SetInitialOffset();
    CalibrateHeight(DesiredPlayerHeight);
}

// The action outlives this component across scene loads: hold the subscription only while enabled.
void CalibratePlayerHeight::OnEnable() {
    // Before Start has run this does nothing, which leaves the first subscription to Start.
    if (started) {
        SubscribeToAction();
    }
}

void CalibratePlayerHeight::OnDisable() {
    UnsubscribeFromAction();
}

void CalibratePlayerHeight::OnDestroy() {
    // After OnDisable has already unsubscribed, this finds no stored reference and has no effect.
    UnsubscribeFromAction();
}

void CalibratePlayerHeight::SubscribeToAction() {
    engine::InputActionReference* reference = CalibrateHeightAction.Get();
    engine::InputAction* action = reference != nullptr ? reference->action() : nullptr;
    // The stored reference doubles as the subscribed flag and prevents a second callback. A
    // different action assigned meanwhile is picked up only after the component is disabled and
    // enabled again.
    if (action == nullptr || subscribedReference) {
        return;
    }
    // Unsubscribing later does not disable the action again.
    action->Enable();
    subscribedReference = reference;
    performedToken = action->performed.Subscribe(
        this, [this](const engine::CallbackContext&) { CalibrateHeight(DesiredPlayerHeight); });
}

void CalibratePlayerHeight::UnsubscribeFromAction() {
    // Through the reference subscribed to, not the setting, which may name another one by now; the
    // reference keeps its action alive.
    if (const engine::InputActionReference* reference = subscribedReference.Get()) {
        reference->action()->performed.Unsubscribe(performedToken);
    }
    subscribedReference = nullptr;
    performedToken = 0;
}

void CalibratePlayerHeight::CalibrateHeight() {
    CalibrateHeight(DesiredPlayerHeight);
}

void CalibratePlayerHeight::CalibrateHeight(float height) {
    TovekPlayerController* rig = PlayerController.Get();
    if (rig == nullptr) {
        engine::Debug::LogWarning("CalibratePlayerHeight has no player controller to calibrate.", this);
        return;
    }
    // Assigned, not added, so repeating it at the same camera height gives the same offset. For a
    // wanted 1.65 m, a camera at 1.80 m gives -0.15 and one at 1.50 m gives +0.15.
    rig->CharacterControllerYOffset = height - GetCurrentPlayerHeight();
}

float CalibratePlayerHeight::GetCurrentPlayerHeight() {
    const TovekPlayerController* rig = PlayerController.Get();
    return rig != nullptr ? rig->CameraHeight : 0.0f;
}

void CalibratePlayerHeight::SetInitialOffset() {
    if (const TovekPlayerController* rig = PlayerController.Get()) {
        initialOffset = rig->CharacterControllerYOffset;
    }
}

void CalibratePlayerHeight::ResetPlayerHeight() {
    if (TovekPlayerController* rig = PlayerController.Get()) {
        // This is 0 if SetInitialOffset has never run with a rig present.
        rig->CharacterControllerYOffset = initialOffset;
    }
}

}  // namespace Tovek
