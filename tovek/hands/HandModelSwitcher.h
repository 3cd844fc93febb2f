#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tovek {

class HandModelSelector;

/// A trigger volume that shows one hand model set when a hand enters it (never saved).
class HandModelSwitcher : public engine::Behaviour {
public:
    int HandModelId = 1;
    /// The scene's first selector when unset.
    engine::Ref<HandModelSelector> hms;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tovek
