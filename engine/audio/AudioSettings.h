#pragma once

namespace engine {

struct AudioSettings {
    /// The audio clock: real seconds since the current world started (0 without a world).
    /// Independent of the time scale.
    static double dspTime();
};

}  // namespace engine
