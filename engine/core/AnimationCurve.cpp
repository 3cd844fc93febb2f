/*
 * Evaluates a curve by finding the segment around a time and blending its end values and tangents;
 * keys must be in ascending time order.
 */
#include "engine/core/AnimationCurve.h"

#include <cstddef>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time > b.time) {
            continue;
        }
        const float span = b.time - a.time;
        if (span <= 0.0f) {
            return b.value;
        }
        // Tangents are slopes per unit of time, so span scales them to t's 0 to 1 range. For
        // Linear(0, 0, 2, 10) at time 1, t is 0.5 and the sum is 0 + 1.25 + 5 - 1.25 = 5.
        const float t = (time - a.time) / span;
        const float t2 = t * t;
        const float t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
               (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
    }
    return keys.back().value;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return {{{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}}};
}

}  // namespace engine
