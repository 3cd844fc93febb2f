#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "tovek/input/ControllerBinding.h"

namespace engine {
class InputActionReference;
struct CallbackContext;
}  // namespace engine

namespace Tovek {

class PlayerTeleport;
class SmoothLocomotion;
class TovekPlayerController;

/// The player's way of moving.
enum class LocomotionType { Teleport = 0, SmoothLocomotion = 1, None = 2 };
ENGINE_ENUM_VALUES(LocomotionType, 0, 1, 2)

/// Chooses between teleport and smooth locomotion, lets the player toggle between them by a
/// binding or an input action, and can remember the choice in "LocomotionSelection".
class LocomotionManager : public engine::Behaviour {
public:
    /// The choice at start when the persisted one is not loaded.
    LocomotionType DefaultLocomotion = LocomotionType::Teleport;
    /// Load the choice at start and save every toggle.
    bool LoadLocomotionFromPrefs = false;
    /// Bindings that toggle.
    std::vector<ControllerBinding> locomotionToggleInput{ControllerBinding::None};
    /// Toggles when it performs.
    engine::Ref<engine::InputActionReference> LocomotionToggleAction;

    void VisitFields(engine::FieldVisitor& v) override;

    LocomotionType SelectedLocomotion() const { return selectedLocomotion; }

    /// Switches to `type`; with `save`, stores it (0 for teleport, 1 otherwise).
    void ChangeLocomotion(LocomotionType type, bool save);
    void ChangeLocomotionType(LocomotionType type);
    /// The teleport component is enabled exactly while teleport is chosen.
    void UpdateTeleportStatus();
    /// Flips between smooth locomotion and teleport, saving while LoadLocomotionFromPrefs is on.
    void LocomotionToggle();
    /// Flips without saving and without switching the teleport component.
    void ToggleLocomotionType();
    void OnLocomotionToggle(const engine::CallbackContext& context);
    virtual void CheckControllerToggleInput();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindLocomotion();

    // Run-time state
    LocomotionType selectedLocomotion = LocomotionType::Teleport;
    engine::Ref<TovekPlayerController> player;
    engine::Ref<PlayerTeleport> teleport;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    bool toggledByAction = false;
    engine::Ref<engine::InputActionReference> subscribedReference;
    engine::StaticEvent::Token performedToken = 0;
};

}  // namespace Tovek
