/*
 * Holds the Vector2 operations that divide by a length, interpolate or measure angles. Each
 * division by a length comes after a test that rules out zero.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Math.h"

namespace engine {

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    t = Math::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    const Vector2 diff = target - current;
    const float sqrDistance = diff.sqrMagnitude();
    // The zero test matters for a negative maxDelta, which skips the second test and would
    // otherwise divide by zero below. From (0, 0) to (3, 4), a maxDelta of 2 gives (1.2, 1.6).
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    return current + diff / std::sqrt(sqrDistance) * maxDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqrLength));
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Math::Rad2Deg;
}

// From right to up the cross product is 1, so the result is +90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Math::Sign(from.x * to.y - from.y * to.x);
}

}  // namespace engine
