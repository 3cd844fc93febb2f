#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class FieldVisitor;

/// An axis-aligned 2D rectangle by its lower-left corner and size; sizes may be negative as given.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included; a negative size spans backwards from the corner.
    bool Contains(const Vector2& p) const;

    void VisitFields(FieldVisitor& visitor);
};

}  // namespace engine
