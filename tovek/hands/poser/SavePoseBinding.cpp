#include "tovek/hands/poser/SavePoseBinding.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/ui/GUI.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

namespace {

engine::InputAction* ActionOf(const engine::Ref<engine::InputActionReference>& reference) {
    const engine::InputActionReference* set = reference.Get();
    return set != nullptr ? set->action() : nullptr;
}

}  // namespace

void SavePoseBinding::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("SaveInput", SaveInput);
    visitor.Field("SaveNamePrefix", SaveNamePrefix);
    visitor.Field("ShowKeybindingToolTip", ShowKeybindingToolTip);
}

void SavePoseBinding::Start() {
    if (engine::InputAction* action = ActionOf(SaveInput)) {
        action->Enable();
    }
}

void SavePoseBinding::Update() {
    engine::InputAction* action = ActionOf(SaveInput);
    if (action == nullptr || !action->triggered()) {
        return;
    }
    if (HandPoser* poser = GetComponent<HandPoser>()) {
        poser->CreateUniquePose(SaveNamePrefix);
    }
    engine::Debug::Log("Created Hand Pose with prefix " + SaveNamePrefix, this);
}

void SavePoseBinding::OnGUI() {
    const engine::InputAction* action = ActionOf(SaveInput);
    if (!ShowKeybindingToolTip || action == nullptr || action->bindings().empty()) {
        return;
    }
    engine::GUI::Box({20, 20, 480, 24},
                     "Press '<b>" + action->bindings().front().path + "</b>' to save the current hand pose");
}

}  // namespace Tovek
