/*
 * Keeps a polyline's points in one vector that the setters edit, the getters read and bounds()
 * measures. Indexed access is checked against the current count, so the count must be raised
 * before a new index is written, while SetPositions replaces count and points together.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("widthCurve", widthCurve);
    v.Field("numCapVertices", numCapVertices);
    v.Field("numCornerVertices", numCornerVertices);
    v.Field("alignment", alignment);
    v.Field("positions", positions_);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Debug::LogError("LineRenderer positionCount " + std::to_string(count) + " is negative; ignored.",
                        this);
        return;
    }
    // Shrinking drops points from the end and growing keeps the existing ones: going from 2 to 5
    // leaves indices 0 and 1 as they were.
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer SetPosition index " + std::to_string(index) + " is outside the " +
                            std::to_string(positionCount()) + " points; ignored.",
                        this);
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer GetPosition index " + std::to_string(index) + " is outside the " +
                            std::to_string(positionCount()) + " points.",
                        this);
        return Vector3::zero;
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) {
        // front() below needs at least one point, so an empty line gives a zero-size box at the
        // transform's position, whatever useWorldSpace says.
        return Bounds(transform()->position(), Vector3::zero);
    }
    auto world = [this](const Vector3& p) { return useWorldSpace ? p : transform()->TransformPoint(p); };
    // Seeding with a real point keeps the origin out of the box: points at x 5 and 7 give 5..7,
    // not 0..7.
    Bounds box(world(positions_.front()), Vector3::zero);
    for (const Vector3& p : positions_) {
        box.Encapsulate(world(p));
    }
    return box;
}

}  // namespace engine
