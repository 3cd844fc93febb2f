/*
 * Every update compares the distance between two transforms with a threshold and switches the
 * first one's object on at or beyond it and off below it; nothing happens while either reference
 * is unset.
 */
#include "tovek/hands/HandRepresentationHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Tovek {

void HandRepresentationHelper::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HandToToggle", HandToToggle);
    visitor.Field("OtherHandTransform", OtherHandTransform);
    visitor.Field("DistanceToShow", DistanceToShow);
}

void HandRepresentationHelper::Update() {
    engine::Transform* hand = HandToToggle.Get();
    const engine::Transform* other = OtherHandTransform.Get();
    if (hand == nullptr || other == nullptr) {
        return;
    }
    const bool show = engine::Vector3::Distance(hand->position(), other->position()) >= DistanceToShow;
    // SetActive is called only when the state has to change, not on every update.
    if (hand->gameObject()->activeSelf() != show) {
        hand->gameObject()->SetActive(show);
    }
}

}  // namespace Tovek
