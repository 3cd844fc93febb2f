/*
 * Switches each listed object on or off by comparing its position with the chosen index; an empty
 * entry is skipped but keeps its position.
 */
#include "tovek/ui/UICanvasGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void UICanvasGroup::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CanvasObjects", CanvasObjects);
}

void UICanvasGroup::ActivateCanvas(int index) {
    for (size_t i = 0; i < CanvasObjects.size(); ++i) {
        if (engine::GameObject* canvas = CanvasObjects[i].Get()) {
            canvas->SetActive(static_cast<int>(i) == index);
        }
    }
}

}  // namespace Tovek
