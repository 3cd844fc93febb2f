#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Where sound would be heard from (usually on the main camera). A record for scenes: nothing is mixed.
class AudioListener final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;
};

}  // namespace engine
