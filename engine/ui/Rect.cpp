/*
 * Tests points against a rectangle whose size may be negative, and lists its fields for a visitor.
 */
#include "engine/ui/Rect.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

bool Rect::Contains(const Vector2& p) const {
    // Ordering the edges handles negative sizes: x 10 with width -4 spans 6 to 10.
    const float x0 = std::min(x, x + width), x1 = std::max(x, x + width);
    const float y0 = std::min(y, y + height), y1 = std::max(y, y + height);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

void Rect::VisitFields(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("width", width);
    v.Field("height", height);
}

}  // namespace engine
