#include "engine/math/Random.h"

#include <cmath>
#include <random>

#include "engine/math/Math.h"

namespace engine {

namespace {

// Fixed default seed: a run that never seeds is still reproducible.
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

// 24 random bits spread over [0, 1] with both ends reachable.
float UnitInclusive() {
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    const float t = UnitInclusive();
    // Weighted form so t = 0 and t = 1 give min and max exactly.
    const float value = min * (1.0f - t) + max * t;
    return Math::Clamp(value, Math::Min(min, max), Math::Max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    const uint64_t offset = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::value() {
    return UnitInclusive();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sqrLength = p.sqrMagnitude();
        if (sqrLength > 1e-4f) {
            return p / std::sqrt(sqrLength);
        }
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations from three uniform numbers.
    const float u1 = value();
    const float u2 = value() * 2.0f * Math::PI;
    const float u3 = value() * 2.0f * Math::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
