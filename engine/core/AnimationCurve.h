#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve of keys with Hermite segments (line widths over length, falloffs).
struct AnimationCurve {
    std::vector<Keyframe> keys;

    /// Before the first key and after the last the curve holds the end values; no keys read 0.
    float Evaluate(float time) const;
    static AnimationCurve Constant(float value) { return {{{0.0f, value, 0.0f, 0.0f}}}; }
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace engine
