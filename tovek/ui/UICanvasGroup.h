#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tovek {

/// Shows one canvas of a group at a time (pages of a menu), switched by scene buttons.
class UICanvasGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> CanvasObjects;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Activates the object at `index` and deactivates the others; an index outside the list
    /// hides all of them.
    void ActivateCanvas(int index);
};

}  // namespace Tovek
