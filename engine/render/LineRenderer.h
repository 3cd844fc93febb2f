#pragma once

#include <span>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/EnumValues.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
ENGINE_ENUM_VALUES(LineAlignment, 0, 1)

/// A polyline (teleport arcs, pointers, debug lines) kept as points, widths and colours.
/// Points are world positions with useWorldSpace, else local to the renderer's transform.
class LineRenderer final : public Renderer {
public:
    static constexpr bool cDisallowMultiple = true;

    bool useWorldSpace = true;
    /// Joins the last point to the first.
    bool loop = false;
    Color startColor = Color::white;
    Color endColor = Color::white;
    /// Metres, before widthMultiplier.
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    /// Width over the line's length (0..1).
    AnimationCurve widthCurve = AnimationCurve::Constant(1.0f);
    int numCapVertices = 0;
    int numCornerVertices = 0;
    LineAlignment alignment = LineAlignment::View;

    /// 2 by default.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// New points are at the origin; a negative count logs and is ignored.
    void SetPositionCount(int count);
    /// An index out of range logs and is ignored (the getter returns zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    /// Sets the count to the number of points.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    /// The box holding the points in world space.
    Bounds bounds() const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3::forward};
};

}  // namespace engine
