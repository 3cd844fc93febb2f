#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tovek/input/ControllerBinding.h"

namespace Tovek {

class CharacterIK;
class UIPointer;

/// Owns the hand model sets (animated hands, physical hands, controller models, the full-body
/// avatar): the children of the two holders, in the same order on both sides. A controller
/// binding steps to the next set; the choice can be remembered in "HandSelection".
class HandModelSelector : public engine::Behaviour {
public:
    /// Shown when nothing is remembered, or remembering is off.
    int DefaultHandsModel = 1;
    /// Restore the set from "HandSelection" at start and save it on every toggle.
    bool LoadHandSelectionFromPrefs = false;
    /// Steps to the next set.
    ControllerBinding ToggleHandsInput = ControllerBinding::RightThumbstickDown;
    /// Their direct children are the models; each holder's parent carries that hand's controller.
    engine::Ref<engine::Transform> LeftHandGFXHolder;
    engine::Ref<engine::Transform> RightHandGFXHolder;
    /// Shown only with sets whose name contains "IK".
    engine::Ref<CharacterIK> IKBody;

    /// Shows set `index` on both hands (an index past either list wraps to 0); saves it when asked.
    void ChangeHandsModel(int index, bool save);

    int selectedHandIndex() const { return _selectedHandIndex; }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;

private:
    void CacheHandModels();
    void PlacePointer(const engine::Transform& leftModel);

    // Run-time state
    int _selectedHandIndex = 0;
    engine::Ref<UIPointer> uiPointer;
    std::vector<engine::Ref<engine::Transform>> leftHandModels;
    std::vector<engine::Ref<engine::Transform>> rightHandModels;
    engine::Ref<engine::Transform> activeLeftHandModel;
    engine::Ref<engine::Transform> activeRightHandModel;
};

}  // namespace Tovek
