/*
 * Builds, converts, compares and blends rotations. Most methods widen their float inputs to
 * double, do the work with the local helpers and narrow once at the end, while the dot product
 * tests and vector rotation stay in float. Degenerate input mostly falls back to identity instead
 * of spreading NaN. Since q and -q are the same rotation, the blends flip one input when needed to
 * take the shorter way.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace engine {

namespace {

// Internal double precision keeps the float results correctly rounded near the poles and small angles.
struct DQuat {
    double x, y, z, w;
};

DQuat ToD(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

Quaternion ToF(const DQuat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Hamilton product in the same order as operator*: the result applies b first, then a.
DQuat Mul(const DQuat& a, const DQuat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Norm(const DQuat& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

// A zero (or non-finite-length) quaternion reads as identity.
DQuat Unit(const DQuat& q) {
    const double n = Norm(q);
    if (!(n > 0.0) || !std::isfinite(n)) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The axis must already have unit length. Half the angle is used because a quaternion acts on a
// vector from both sides: 90 degrees about Y gives y = w = 0.7071.
DQuat AxisAngleD(double ax, double ay, double az, double radians) {
    const double s = std::sin(radians * 0.5);
    return {ax * s, ay * s, az * s, std::cos(radians * 0.5)};
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct DVec {
    double x, y, z;
};

DVec Cross(const DVec& a, const DVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const DVec& a, const DVec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length(const DVec& v) {
    return std::sqrt(Dot(v, v));
}
DVec Scaled(const DVec& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Half turn used for antiparallel inputs: about Cross(a, X), or Cross(a, Y) when a lies along X.
DQuat HalfTurnAbout(const DVec& unitA) {
    DVec axis = Cross(unitA, {1.0, 0.0, 0.0});
    double length = Length(axis);
    if (length < 1e-6) {
        axis = Cross(unitA, {0.0, 1.0, 0.0});
        length = Length(axis);
    }
    axis = Scaled(axis, 1.0 / length);
    // A half turn has w = cos(90 degrees) = 0, so the vector part is the axis itself. For a = +Z
    // the axis is Cross(Z, X) = +Y.
    return {axis.x, axis.y, axis.z, 0.0};
}

DQuat FromTo(const DVec& a, const DVec& b) {
    const double lengthA = Length(a);
    const double lengthB = Length(b);
    // A zero vector has no direction, so there is no turn to derive; the negated tests catch NaN
    // lengths as well.
    if (!(lengthA > 0.0) || !(lengthB > 0.0)) {
        return {0.0, 0.0, 0.0, 1.0};
    }
    const DVec unitA = Scaled(a, 1.0 / lengthA);
    const DVec unitB = Scaled(b, 1.0 / lengthB);
    const DVec axis = Cross(unitA, unitB);
    const double sine = Length(axis);
    const double cosine = Dot(unitA, unitB);
    // Here the vectors are parallel or opposite and the cross product is too short to give an
    // axis; the sign of the cosine tells which case it is.
    if (sine < 1e-7) {
        return cosine > 0.0 ? DQuat{0.0, 0.0, 0.0, 1.0} : HalfTurnAbout(unitA);
    }
    const DVec unitAxis = Scaled(axis, 1.0 / sine);
    return AxisAngleD(unitAxis.x, unitAxis.y, unitAxis.z, std::atan2(sine, cosine));
}

// Rotation matrix (columns x, y, z orthonormal) to a quaternion.
DQuat FromBasis(const DVec& x, const DVec& y, const DVec& z) {
    // Row r, column c is column_c[r].
    const double m00 = x.x, m10 = x.y, m20 = x.z;
    const double m01 = y.x, m11 = y.y, m21 = y.z;
    const double m02 = z.x, m12 = z.y, m22 = z.z;
    const double trace = m00 + m11 + m22;
    DQuat q;
    // Each branch solves first for a component that is surely not small, and s is four times that
    // component, so the divisions stay well away from zero. A half turn about X has trace -1 and
    // m00 = 1, takes the second branch with s = 4 and gives x = 1, the rest 0.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return Unit(q);
}

DVec ToD(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Wraps degrees into [0, 360) in float, so a tiny negative reads exactly 360 as the callers expect.
float Wrap360(double degrees) {
    float value = static_cast<float>(degrees);
    // One added turn is enough because the callers pass asin and atan2 results, which lie within
    // [-180, 180]: -90 becomes 270.
    if (value < 0.0f) {
        value += 360.0f;
    }
    return value + 0.0f;  // -0 reads as 0
}

}  // namespace

Quaternion Quaternion::normalized() const {
    const double n = Norm(ToD(*this));
    // The squares are summed in double, so even denormal floats keep a length above zero. The
    // negated test sends NaN to identity too.
    if (!(n >= static_cast<double>(Math::Epsilon))) {
        return identity;
    }
    return ToF({x / n, y / n, z / n, w / n});
}

bool Quaternion::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Vector3 Quaternion::eulerAngles() const {
    // Only the matrix cells needed for the angles are formed. With q = qy * qx * qz, m12 is
    // -sin(x), m02 / m22 is tan(y) and m10 / m11 is tan(z).
    const DQuat q = Unit(ToD(*this));
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    // Rounding can push m12 slightly past 1 in size, where asin would return NaN.
    const double pitch = std::asin(std::clamp(-m12, -1.0, 1.0));
    double yaw = 0.0;
    double roll = 0.0;
    // This holds within about 0.08 degrees of vertical, where the cells used by the regular branch
    // shrink towards 0 and their ratios become noise.
    if (std::fabs(m12) >= 1.0 - 1e-6) {
        // Looking straight up or down: roll and yaw turn about the same axis, so yaw takes it all.
        yaw = std::atan2(-m20, m00);
    } else {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const DQuat qx = AxisAngleD(1.0, 0.0, 0.0, xDegrees * kDeg2Rad);
    const DQuat qy = AxisAngleD(0.0, 1.0, 0.0, yDegrees * kDeg2Rad);
    const DQuat qz = AxisAngleD(0.0, 0.0, 1.0, zDegrees * kDeg2Rad);
    // eulerAngles unpacks exactly this order, so the two must change together.
    return ToF(Mul(Mul(qy, qx), qz));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const DVec a = ToD(axis);
    const double length = Length(a);
    // The axis may have any usable length, as it is divided out below; the negated test also
    // rejects NaN.
    if (!(length > 1e-5) || !std::isfinite(length)) {
        return identity;
    }
    return ToF(AxisAngleD(a.x / length, a.y / length, a.z / length, degrees * kDeg2Rad));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const DQuat q = Unit(ToD(*this));
    // This is the sine of half the angle. The sign of w is kept, so turns above 180 degrees are
    // possible: w = -0.5 is a half angle of 120 and reads 240.
    const double sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sine < 1e-7) {
        degrees = 0.0f;
        axis = Vector3::right;
        return;
    }
    // atan2 stays exact at small angles where acos(w) loses most of its digits.
    degrees = static_cast<float>(2.0 * std::atan2(sine, std::clamp(q.w, -1.0, 1.0)) * kRad2Deg);
    axis = {static_cast<float>(q.x / sine), static_cast<float>(q.y / sine), static_cast<float>(q.z / sine)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    return ToF(FromTo(ToD(from), ToD(to)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const DVec f = ToD(forward);
    const double forwardLength = Length(f);
    if (!(forwardLength > 1e-5) || !std::isfinite(forwardLength)) {
        return identity;
    }
    const DVec z = Scaled(f, 1.0 / forwardLength);
    const DVec u = ToD(up);
    const double upLength = Length(u);
    // Up crossed with forward gives the right axis: Cross(+Y, +Z) is +X.
    const DVec x = Cross(u, z);
    const double xLength = Length(x);
    // z has unit length, so xLength is upLength times the sine of the angle between up and
    // forward. Comparing it with upLength tests that angle alone, whatever the length of up.
    if (!(upLength > 0.0) || xLength < 1e-6 * upLength) {
        // No usable up: the shortest turn from +Z keeps the result continuous with the regular case.
        return ToF(FromTo({0.0, 0.0, 1.0}, z));
    }
    const DVec unitX = Scaled(x, 1.0 / xLength);
    // The y axis is rebuilt perpendicular to the other two, so up need not be square to forward;
    // it only settles the roll.
    return ToF(FromBasis(unitX, Cross(z, unitX), z));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    // The casts come before the products, so squares of tiny floats do not underflow to 0.
    const double n = q.x * static_cast<double>(q.x) + q.y * static_cast<double>(q.y) +
                     q.z * static_cast<double>(q.z) + q.w * static_cast<double>(q.w);
    if (n == 0.0) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Dividing by the squared norm keeps q * Inverse(q) at identity for non-unit input too: (0, 0,
    // 0, 2) gives (0, 0, 0, 0.5).
    return ToF({-q.x / n, -q.y / n, -q.z / n, q.w / n});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as one rotation, and the cap absorbs rounding above 1.
    // The inputs are expected to have unit length.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // For unit inputs this zeroes angles below roughly 0.16 degrees.
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    // The relative rotation read with atan2 keeps small angles precise (acos near 1 does not).
    const DQuat da = ToD(a);
    // The conjugate of a times b is the turn that leads from a to b. Taking |w| below keeps the
    // answer at 180 or less.
    const DQuat r = Mul({-da.x, -da.y, -da.z, da.w}, ToD(b));
    const double sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(2.0 * std::atan2(sine, std::fabs(r.w)) * kRad2Deg);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const DQuat qa = Unit(ToD(a));
    DQuat qb = Unit(ToD(b));
    double cosine = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    // A negative dot means b lies the long way round; -b is the same rotation on the near side.
    if (cosine < 0.0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosine = -cosine;
    }
    double wa = 1.0 - t;
    double wb = t;
    // For nearly equal rotations the sine approaches 0 and the weights would become 0 / 0, so the
    // linear ones stay. With an angle of 60 degrees and t = 0.5 both weights are 0.5 / 0.866 =
    // 0.577.
    if (cosine < 1.0 - 1e-9) {
        const double angle = std::acos(std::min(cosine, 1.0));
        const double sine = std::sin(angle);
        wa = std::sin((1.0 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return ToF(
        Unit({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb}));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Math::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    DQuat qb = ToD(b);
    // The inputs are not normalised first, so a longer quaternion weighs more in the blend; only
    // the result is brought to unit length.
    if (Dot(a, b) < 0.0f) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    }
    const double wa = 1.0 - t;
    const double wb = t;
    return ToF(
        Unit({a.x * wa + qb.x * wb, a.y * wa + qb.y * wb, a.z * wa + qb.z * wb, a.w * wa + qb.w * wb}));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returning here avoids dividing by zero and lands exactly on the target once it is inside
    // Angle's dead zone.
    if (angle == 0.0f) {
        return to;
    }
    // 30 degrees out of 90 gives t = 1/3. The cap at 1 prevents overshoot, while a negative
    // maxDegrees gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // Expanded form of q * v * conjugate(q) using two cross products. It holds for unit
    // quaternions, and nothing is normalised here.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(const Quaternion& o) const {
    // The dot keeps its sign, so q and -q compare unequal although they rotate alike.
    return Dot(*this, o) > 1.0f - 1e-6f;
}

}  // namespace engine
