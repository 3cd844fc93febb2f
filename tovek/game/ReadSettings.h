#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class InputField;
}  // namespace engine

namespace Tovek {

/// Prefills a settings screen's field with the stored "userheight" at creation (empty when none).
class ReadSettings : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> inputField;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Awake() override;
};

}  // namespace Tovek
