/*
 * Provides scalar float helpers for interpolation, limited stepping, angle wrapping, rounding and
 * int conversion. The shortest-turn angle functions rest on Repeat by way of DeltaAngle and work
 * on the start angle plus that difference, so their results may leave [0, 360). Nothing is stored
 * between calls: the spring's velocity belongs to the caller.
 */
#include "engine/math/Math.h"

#include <climits>

namespace engine {

namespace {

// The runtime's conversion: anything that does not fit an int reads INT_MIN.
int ToIntOrMin(float whole) {
    // The negated test also sends NaN to INT_MIN. The upper bound is exclusive because 2^31 is one
    // past INT_MAX, and casting it would be undefined.
    if (!(whole >= -2147483648.0f && whole < 2147483648.0f)) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

}  // namespace

float Math::InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Math::Repeat(float t, float length) {
    // floor makes negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330. Clamp catches
    // rounding that lands outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Math::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Math::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 Repeat gives 20; from 10 to 350 it gives 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Math::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Math::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the caller's own target value is returned. Otherwise the goal is restated next
    // to current, so 350 towards 10 by 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Math::NormalizeAngle180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    // Without elapsed time there is no motion; the overshoot test below would also divide by zero.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), the spring's decay over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to maxSpeed * smoothTime limits the speed; the working target moves to
    // match.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // The test uses the unshifted target: on reaching or passing it, the output snaps there and
    // velocity becomes 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Math::Round(float v) {
    return std::nearbyint(v);
}

float Math::RoundThousandths(float v) {
    // The product stays in float on purpose: 0.0035f must round up and 0.0025f down.
    const float scaled = v * 1000.0f;
    return std::nearbyint(scaled) / 1000.0f;
}

int Math::FloorToInt(float v) {
    return ToIntOrMin(std::floor(v));
}
int Math::CeilToInt(float v) {
    return ToIntOrMin(std::ceil(v));
}
int Math::RoundToInt(float v) {
    return ToIntOrMin(std::nearbyint(v));
}
int Math::TruncToInt(float v) {
    return ToIntOrMin(std::trunc(v));
}

bool Math::Approximately(float a, float b) {
    // Against zero the relative part is a millionth of the other value, so only a magnitude below
    // eight denormals passes.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

}  // namespace engine
