/*
 * Each frame, reads the listed input actions as floats and writes each value to the animator
 * parameter named beside it. Without an animator the whole update is skipped.
 */
#include "tovek/hands/AnimateOnInput.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/input/InputAction.h"

namespace Tovek {

void AnimationInput::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("animationPropertyName", animationPropertyName);
    visitor.Field("action", action);
}

void AnimateOnInput::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("animationInputs", animationInputs);
    visitor.Field("animator", animator);
}

void AnimateOnInput::Update() {
    engine::Animator* target = animator.Get();
    if (target == nullptr) {
        return;
    }
    for (const AnimationInput& input : animationInputs) {
        // An entry that yields no action is passed over, so its animator parameter keeps its last
        // value and the other entries still run.
        if (const engine::InputAction* action = engine::ActionOf(input.action)) {
            target->SetFloat(input.animationPropertyName, action->ReadValue<float>());
        }
    }
}

}  // namespace Tovek
