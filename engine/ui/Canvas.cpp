/*
 * Stores canvas settings and finds the outermost canvas by walking up the parents. Enabling or
 * disabling a canvas advances the counter in Graphic that tells raycasters to rebuild their lists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Canvas::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("sortingOrder", sortingOrder);
    v.Field("sortingLayerID", sortingLayerID);
    v.Field("planeDistance", planeDistance);
    v.Field("overrideSorting", overrideSorting);
}

// Which canvas a graphic belongs to can change with these.
void Canvas::OnEnable() {
    Graphic::NoteRegistryChange();
}

void Canvas::OnDisable() {
    Graphic::NoteRegistryChange();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on past the first canvas found, so the highest one wins: with canvases on A,
    // its child B and B's child C, a call on C ends with A. Inactive ancestors are passed over,
    // not treated as the end.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeInHierarchy()) {
            continue;
        }
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("dynamicPixelsPerUnit", dynamicPixelsPerUnit);
    v.Field("referencePixelsPerUnit", referencePixelsPerUnit);
    v.Field("scaleFactor", scaleFactor);
}

}  // namespace engine
