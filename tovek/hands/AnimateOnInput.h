#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionReference.h"

namespace engine {
class Animator;
}

namespace Tovek {

/// An animator float parameter and the input action whose value it takes.
struct AnimationInput {
    std::string animationPropertyName;
    engine::Ref<engine::InputActionReference> action;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// Copies input-action values into animator parameters every frame. The actions are not enabled
/// here: they may be enabled with their whole set elsewhere.
class AnimateOnInput : public engine::Behaviour {
public:
    std::vector<AnimationInput> animationInputs;
    engine::Ref<engine::Animator> animator;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;
};

}  // namespace Tovek
