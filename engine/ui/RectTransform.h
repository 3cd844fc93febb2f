#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The rectangle of a UI object, sitting beside its Transform: the Transform keeps the pose
/// (position, rotation, scale) and this adds the anchors, pivot and size. The rect is in local
/// units, sized from the parent's rect by the anchors plus sizeDelta and offset by the pivot.
class RectTransform final : public Component {
public:
    static constexpr bool cDisallowMultiple = true;

    /// Fractions of the parent's rect; a minimum above the maximum is kept as given.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of the rect at the Transform's position, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};
    /// Size beyond the anchors' span, in local units.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Local rect around the pivot.
    Rect rect() const;
    /// The pivot's offset from the anchors' reference point, read from the Transform's local position.
    Vector2 anchoredPosition() const;
    /// Moves the Transform's local x and y; z is kept.
    void SetAnchoredPosition(const Vector2& position);
    /// The parent object's RectTransform, or null.
    RectTransform* parentRectTransform() const;

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The local corners through the whole Transform chain (rotation and scale included).
    std::array<Vector3, 4> GetWorldCorners() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    Vector2 AnchorReference() const;
};

}  // namespace engine
