#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

/// Scalar helpers with the engine's semantics (single precision, IEEE rules, no fast-math).
struct Math {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive denormal (not FLT_MIN).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float MaxValue = std::numeric_limits<float>::max();

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Abs(float v) { return std::fabs(v); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    /// t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    /// Target when |target - current| <= maxDelta, else one step of maxDelta toward it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Angle version of Lerp: interpolates along the shortest way round, in degrees.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Critically damped spring toward target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// Shortest difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    /// t wrapped into [0, length).
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    /// An angle in degrees brought into (-180, 180] by subtracting 360 above 180 (and adding below -180).
    static float NormalizeAngle180(float degrees);

    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    /// Half to even (std::nearbyint in the default rounding mode).
    static float Round(float v);
    /// Round(v * 1000) / 1000 with the product in float.
    static float RoundThousandths(float v);
    /// The conversions give INT_MIN for NaN, infinities and values out of int range.
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    static int RoundToInt(float v);
    /// Truncating conversion toward zero, as a cast would, but defined for every input.
    static int TruncToInt(float v);

    static bool Approximately(float a, float b);
    static bool IsFinite(float v) { return std::isfinite(v); }
};

}  // namespace engine
