/*
 * Blends two colours channel by channel, alpha included; t = 0.25 from black to white gives 0.25
 * grey.
 */
#include "engine/math/Color.h"

#include "engine/math/Math.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Math::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
