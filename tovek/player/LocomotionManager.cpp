/*
 * Holds the chosen way of moving and pushes it onto the teleport and smooth locomotion components
 * found among the children. Start picks the first choice; afterwards polled bindings and the input
 * action both end in LocomotionToggle, which goes through ChangeLocomotion to switch, optionally
 * store, and enable the components. The action is subscribed in OnEnable and released in
 * OnDisable, and a flag shared with Update keeps the two input paths from both acting on one
 * press.
 */
#include "tovek/player/LocomotionManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/data/PersistentSettings.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionReference.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/PlayerTeleport.h"
#include "tovek/player/SmoothLocomotion.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

namespace {

constexpr const char* cSelectionKey = "LocomotionSelection";

}  // namespace

void LocomotionManager::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("DefaultLocomotion", DefaultLocomotion);
    v.Field("LoadLocomotionFromPrefs", LoadLocomotionFromPrefs);
    v.Field("locomotionToggleInput", locomotionToggleInput);
    v.Field("LocomotionToggleAction", LocomotionToggleAction);
}

void LocomotionManager::Start() {
    player = GetComponentInChildren<TovekPlayerController>();
    teleport = GetComponentInChildren<PlayerTeleport>();
    if (LoadLocomotionFromPrefs) {
        // With nothing stored the fallback 0 selects teleport, and DefaultLocomotion is not
        // consulted on this branch. Any value other than 0 loads as smooth locomotion.
        const int stored = engine::PersistentSettings::GetInt(cSelectionKey, 0);
        ChangeLocomotion(stored == 0 ? LocomotionType::Teleport : LocomotionType::SmoothLocomotion, false);
    } else {
        ChangeLocomotion(DefaultLocomotion, false);
    }
}

void LocomotionManager::OnEnable() {
    engine::InputActionReference* reference = LocomotionToggleAction.Get();
    engine::InputAction* action = reference != nullptr ? reference->action() : nullptr;
    if (action != nullptr) {
        // Remembered so that OnDisable undoes the subscription on this same reference.
        subscribedReference = reference;
        action->Enable();
        performedToken = action->performed.Subscribe(
            this, [this](const engine::CallbackContext& context) { OnLocomotionToggle(context); });
    }
}

void LocomotionManager::OnDisable() {
    // Through the reference subscribed to, not the setting, which may name another one by now; the
    // reference keeps its action alive.
    if (const engine::InputActionReference* reference = subscribedReference.Get()) {
        engine::InputAction* action = reference->action();
        action->Disable();
        action->performed.Unsubscribe(performedToken);
    }
    subscribedReference = nullptr;
    performedToken = 0;
}

void LocomotionManager::Update() {
    // A press that reaches both the action and a binding would flip twice and end where it began,
    // so polling is skipped for one Update after the action has toggled.
    if (!toggledByAction) {
        CheckControllerToggleInput();
    }
    toggledByAction = false;
}

void LocomotionManager::CheckControllerToggleInput() {
    const InputBridge* bridge = InputBridge::Instance();
    if (bridge == nullptr) {
        return;
    }
    for (ControllerBinding binding : locomotionToggleInput) {
        if (bridge->GetControllerBindingValue(binding)) {
            LocomotionToggle();
        }
    }
}

void LocomotionManager::OnLocomotionToggle(const engine::CallbackContext& context) {
    static_cast<void>(context);
    toggledByAction = true;
    LocomotionToggle();
}

void LocomotionManager::LocomotionToggle() {
    // None counts as not smooth, so toggling from None gives smooth locomotion, and the next
    // toggle gives teleport.
    const LocomotionType next = selectedLocomotion != LocomotionType::SmoothLocomotion
                                    ? LocomotionType::SmoothLocomotion
                                    : LocomotionType::Teleport;
    ChangeLocomotion(next, LoadLocomotionFromPrefs);
}

void LocomotionManager::ToggleLocomotionType() {
    ChangeLocomotionType(selectedLocomotion != LocomotionType::SmoothLocomotion
                             ? LocomotionType::SmoothLocomotion
                             : LocomotionType::Teleport);
}

void LocomotionManager::ChangeLocomotion(LocomotionType type, bool save) {
    ChangeLocomotionType(type);
    if (save) {
        // None is stored as 1 too, so it comes back as smooth locomotion at the next load.
        engine::PersistentSettings::SetInt(cSelectionKey, type == LocomotionType::Teleport ? 0 : 1);
        // Written through at once: a choice made just before the program is killed stays made.
        engine::PersistentSettings::Save();
    }
    // Must follow ChangeLocomotionType, because it reads the selection set there.
    UpdateTeleportStatus();
}

// Looks up only what is still empty, so a switch requested before Start has run still finds its
// components.
void LocomotionManager::FindLocomotion() {
    if (!smoothLocomotion) {
        smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    }
    if (!teleport) {
        teleport = GetComponentInChildren<PlayerTeleport>();
    }
}

// For None both branches turn off: teleportation is disabled and smooth locomotion is not enabled.
void LocomotionManager::ChangeLocomotionType(LocomotionType type) {
    selectedLocomotion = type;
    FindLocomotion();
    if (PlayerTeleport* teleporter = teleport.Get()) {
        if (type == LocomotionType::Teleport) {
            teleporter->EnableTeleportation();
        } else {
            teleporter->DisableTeleportation();
        }
    }
    if (SmoothLocomotion* smooth = smoothLocomotion.Get()) {
        smooth->SetEnabled(type == LocomotionType::SmoothLocomotion);
    }
}

void LocomotionManager::UpdateTeleportStatus() {
    if (PlayerTeleport* teleporter = teleport.Get()) {
        teleporter->SetEnabled(selectedLocomotion == LocomotionType::Teleport);
    }
}

}  // namespace Tovek
