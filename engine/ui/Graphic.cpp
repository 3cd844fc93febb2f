/*
 * Gives UI graphics their RectTransform and canvas lookup, and advances a shared counter when one
 * is enabled or disabled, which makes raycasters rebuild their lists.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::AddRequiredComponents(GameObject& object) {
    // A RectTransform already on the object is kept.
    if (object.GetComponent<RectTransform>() == nullptr) {
        object.AddComponent<RectTransform>();
    }
}

void Graphic::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("material", material);
}

void Graphic::OnEnable() {
    NoteRegistryChange();
}

void Graphic::OnDisable() {
    NoteRegistryChange();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

// Looked up on each call, so it follows reparenting.
Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

}  // namespace engine
