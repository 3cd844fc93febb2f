#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

namespace engine::animation_ik {

namespace {

constexpr float cTiny = 1e-6f;

float AngleBetween(const Vector3& u, const Vector3& w) {
    return std::acos(std::clamp(Vector3::Dot(u.normalized(), w.normalized()), -1.0f, 1.0f));
}

Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 p = Vector3::Cross(v, Vector3::up);
    if (p.sqrMagnitude() < cTiny) {
        p = Vector3::Cross(v, Vector3::forward);
    }
    return p.normalized();
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& lower, const Transform& end, const Vector3& target,
                  const Vector3& hint, float hintWeight) {
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    const float lab = (b - a).magnitude();
    const float lcb = (c - b).magnitude();
    if (lab < cTiny || lcb < cTiny || !target.IsFinite()) {
        return;
    }
    // Keep the reach strictly inside the triangle inequality so the law of cosines stays defined.
    const float margin = 1e-4f * (lab + lcb);
    const float shortest = std::fabs(lab - lcb) + margin;
    const float longest = lab + lcb - margin;
    if (shortest >= longest) {
        return;
    }
    const float lat = std::clamp((target - a).magnitude(), shortest, longest);

    // 1. Bend the middle joint so the root-to-end distance becomes lat. A rotation about
    //    (a - b) × (c - b) by a positive angle opens the joint.
    Vector3 bendAxis = Vector3::Cross(a - b, c - b);
    if (bendAxis.sqrMagnitude() < cTiny * lab * lcb) {
        const Vector3 toward = hintWeight > 0.0f ? hint - b : AnyPerpendicular(a - b);
        bendAxis = Vector3::Cross(a - b, toward);
        if (bendAxis.sqrMagnitude() < cTiny) {
            bendAxis = AnyPerpendicular(a - b);
        }
    }
    bendAxis.Normalize();
    const float jointNow = AngleBetween(a - b, c - b);
    const float jointWanted =
        std::acos(std::clamp((lab * lab + lcb * lcb - lat * lat) / (2.0f * lab * lcb), -1.0f, 1.0f));
    const Quaternion bend = Quaternion::AngleAxis((jointWanted - jointNow) * Math::Rad2Deg, bendAxis);
    const Vector3 bentEnd = b + bend * (c - b);

    // 2. Swing the whole limb about the root so the end points at the target.
    const Vector3 toTarget = target - a;
    Quaternion swing = Quaternion::FromToRotation(bentEnd - a, toTarget);

    // 3. Turn the limb about the root-to-target axis toward the hint; the end stays put.
    if (hintWeight > 0.0f && toTarget.sqrMagnitude() > cTiny) {
        const Vector3 axis = toTarget.normalized();
        const Vector3 elbow = Vector3::ProjectOnPlane(swing * (b - a), axis);
        const Vector3 wanted = Vector3::ProjectOnPlane(hint - a, axis);
        if (elbow.sqrMagnitude() > cTiny && wanted.sqrMagnitude() > cTiny) {
            const float degrees =
                Vector3::SignedAngle(elbow, wanted, axis) * std::clamp(hintWeight, 0.0f, 1.0f);
            swing = Quaternion::AngleAxis(degrees, axis) * swing;
        }
    }

    const Quaternion upperWorld = upper.rotation();
    const Quaternion lowerWorld = lower.rotation();
    upper.SetRotation((swing * upperWorld).normalized());
    lower.SetRotation((swing * bend * lowerWorld).normalized());
}

}  // namespace engine::animation_ik
