#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Navigation::VisitFields(FieldVisitor& v) {
    v.Field("mode", mode);
}

void Selectable::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("interactable", interactable);
    v.Field("navigation", navigation);
    v.Field("targetGraphic", targetGraphic);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*gameObject());
}

}  // namespace engine
