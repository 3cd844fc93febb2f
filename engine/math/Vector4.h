/*
 * Four plain floats without arithmetic; equality compares components exactly, unlike the tolerant
 * comparison in Vector3.
 */
#pragma once

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    bool operator==(const Vector4& o) const = default;
};

}  // namespace engine
