/*
 * Holds the Vector3 operations that need branches, trigonometry or several steps. Slerp and
 * RotateTowards split each vector into a length and a unit direction, turn the direction through
 * TurnToward and multiply a separately blended length back in. Both return before dividing when
 * either length is 1e-5 or less. The helpers work in radians on unit vectors, while Angle and
 * SignedAngle return degrees.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Math.h"

namespace engine {

namespace {

// A unit axis perpendicular to the unit vector v, chosen the same way as for a half-turn rotation.
Vector3 PerpendicularAxis(const Vector3& v) {
    // This cross product vanishes when v runs along right, and up is then certain not to be
    // parallel to v.
    Vector3 axis = Vector3::Cross(v, Vector3::right);
    if (axis.sqrMagnitude() < 1e-12f) {
        axis = Vector3::Cross(v, Vector3::up);
    }
    return axis.normalized();
}

// Turns the unit vector v by angle radians about the unit axis, which must be perpendicular to v.
Vector3 TurnAbout(const Vector3& v, const Vector3& axis, float angle) {
    // Rodrigues' rotation formula without its third term, which is zero for an axis perpendicular
    // to v.
    return v * std::cos(angle) + Vector3::Cross(axis, v) * std::sin(angle);
}

// Turns unit `from` toward unit `to` by `angle` radians along their great circle.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float angle) {
    Vector3 axis = Vector3::Cross(from, to);
    // Parallel and opposite vectors span no plane, so the cross product gives no axis. Any
    // perpendicular one serves: parallel vectors are turned by almost nothing, and opposite ones
    // can go round either way.
    if (axis.sqrMagnitude() < 1e-12f) {
        axis = PerpendicularAxis(from);
    } else {
        axis = axis.normalized();
    }
    return TurnAbout(from, axis, angle);
}

// The clamp is needed because rounding can take the dot product of two unit vectors just past 1,
// where acos returns NaN.
float UnitAngle(const Vector3& a, const Vector3& b) {
    return std::acos(Math::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}

}  // namespace

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
}

// A t outside [0, 1] carries on along the line: 2 gives 2b - a.
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Math::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) {
        // A near-zero vector has no direction to turn, so blend in a straight line.
        return LerpUnclamped(a, b, t);
    }
    const Vector3 unitA = a / lengthA;
    const Vector3 unitB = b / lengthB;
    const float angle = UnitAngle(unitA, unitB);
    const float length = Math::LerpUnclamped(lengthA, lengthB, t);
    // From (2, 0, 0) to (0, 4, 0) at 0.5, the direction turns 45 degrees and the length is 3,
    // giving about (2.12, 2.12, 0).
    return TurnToward(unitA, unitB, angle * t) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 diff = target - current;
    const float sqrDistance = diff.sqrMagnitude();
    // A negative maxDelta skips the second test and moves away from target, so the zero test has
    // to stand on its own to protect the division below.
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
        return target;
    }
    return current + diff / std::sqrt(sqrDistance) * maxDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    // Since the right side is never negative, passing this strict test also means that the root
    // below is not zero.
    if (sqrLength > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqrLength));
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& normal) {
    const float sqrLength = Dot(normal, normal);
    if (sqrLength < Math::Epsilon) {
        return zero;
    }
    // Dividing by the squared length lets normal have any length above the threshold.
    return normal * (Dot(v, normal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Expects a unit normal, as nothing divides by its length: (1, -1, 0) off (0, 1, 0) gives (1,
    // 1, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Math::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadians,
                               float maxMagnitude) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= 1e-5f || targetLength <= 1e-5f) {
        return current;
    }
    const Vector3 unitCurrent = current / currentLength;
    const Vector3 unitTarget = target / targetLength;
    const float length = Math::MoveTowards(currentLength, targetLength, maxMagnitude);
    const float angle = UnitAngle(unitCurrent, unitTarget);
    // Within reach the target's direction is used as it is, so the turn cannot overshoot. A
    // negative maxRadians fails this test and turns away from the target.
    if (angle <= maxRadians) {
        return unitTarget * length;
    }
    return TurnToward(unitCurrent, unitTarget, maxRadians) * length;
}

// Follows target like a critically damped spring. velocity carries the motion from one call to the
// next, so the caller must keep it and pass the same variable back.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime returns here too, with velocity untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Math::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) for positive x: at 1 it is 1 / 2.715, about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float sqrChange = change.sqrMagnitude();
    // Speed is limited by capping the distance to chase, not the velocity itself; clampedTarget
    // below is then a nearer goal on the same line.
    if (sqrChange > maxChange * maxChange) {
        change = change * (maxChange / std::sqrt(sqrChange));
    }
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = clampedTarget + (change + temp) * e;
    // Passing the target would start an oscillation: stop on it instead.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero;
    }
    return output;
}

// Works component by component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0)
// give (1, 3, 0).
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Math::Min(a.x, b.x), Math::Min(a.y, b.y), Math::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Math::Max(a.x, b.x), Math::Max(a.y, b.y), Math::Max(a.z, b.z)};
}

}  // namespace engine
