/*
 * Polls one input action each frame and, when it fires, asks the HandPoser on the same object to
 * save its pose. Start enables the action, Update reacts to it and OnGUI draws the hint from its
 * first binding.
 */
#include "tovek/hands/poser/SavePoseBinding.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/ui/GUI.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek {

void SavePoseBinding::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("SaveInput", SaveInput);
    visitor.Field("SaveNamePrefix", SaveNamePrefix);
    visitor.Field("ShowKeybindingToolTip", ShowKeybindingToolTip);
}

void SavePoseBinding::Start() {
    if (engine::InputAction* action = engine::ActionOf(SaveInput)) {
        action->Enable();
    }
}

// The action is looked up anew each frame, and a reference that yields none ends the call early,
// so the component can stay unconfigured.
void SavePoseBinding::Update() {
    engine::InputAction* action = engine::ActionOf(SaveInput);
    if (action == nullptr || !action->triggered()) {
        return;
    }
    if (HandPoser* poser = GetComponent<HandPoser>()) {
        poser->CreateUniquePose(SaveNamePrefix);
    }
    engine::Debug::Log("Created Hand Pose with prefix " + SaveNamePrefix, this);
}

void SavePoseBinding::OnGUI() {
    const engine::InputAction* action = engine::ActionOf(SaveInput);
    // bindings() must be non-empty here, because front() on an empty list is undefined.
    if (!ShowKeybindingToolTip || action == nullptr || action->bindings().empty()) {
        return;
    }
    engine::GUI::Box({20, 20, 480, 24},
                     "Press '<b>" + action->bindings().front().path + "</b>' to save the current hand pose");
}

}  // namespace Tovek
