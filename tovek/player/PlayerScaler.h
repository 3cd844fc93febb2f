#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Tovek {

/// A debugging aid: scales a set of objects by the right stick's y or the H and J keys.
class PlayerScaler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> ScaleObjects;
    /// The uniform scale given to every object, 0.1 to 2.
    float Scale = 1.0f;
    /// Carried for scene data; the scale changes by 1 per second.
    float scaleSpeed = 0.1f;

    void VisitFields(engine::FieldVisitor& v) override;

    void Update() override;
};

}  // namespace Tovek
