/*
 * Works out a UI rectangle's size and position from its anchors, its pivot and the parent's
 * rectangle. Nothing is cached: rect() asks the parent's rect(), which asks its own parent, so
 * each call walks up the chain. The anchored position is likewise derived from the Transform's
 * local position, not stored.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

void RectTransform::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform()->parent();
    // Only the direct parent counts, so an object without a RectTransform in between ends the
    // chain.
    return parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    const RectTransform* parent = parentRectTransform();
    const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2::zero;
    // With a parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 10, the width is 10 + 0.5 *
    // 200 = 110; a pivot of 0.5 then puts x at -55.
    const Vector2 size = sizeDelta + Vector2::Scale(anchorMax - anchorMin, parentSize);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRectTransform();
    if (parent == nullptr) {
        return Vector2::zero;
    }
    const Rect parentRect = parent->rect();
    // The pivot picks a point between the anchors: anchors 0 to 0.5 with pivot 0.5 give 0.25,
    // which is -100 + 200 * 0.25 = -50 in a parent spanning -100 to 100.
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& local = transform()->localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector2 local = AnchorReference() + position;
    transform()->SetLocalPosition({local.x, local.y, transform()->localPosition().z});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    const Vector2 lo = r.min();
    const Vector2 hi = r.max();
    return {Vector3(lo.x, lo.y, 0.0f), Vector3(lo.x, hi.y, 0.0f), Vector3(hi.x, hi.y, 0.0f),
            Vector3(hi.x, lo.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = transform()->TransformPoint(corner);
    }
    return corners;
}

}  // namespace engine
