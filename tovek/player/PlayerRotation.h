#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"

namespace Tovek {

/// Turns the player by snap or smooth turning.
class PlayerRotation : public engine::Behaviour {
public:
    /// Raised around a snap turn; smooth turning raises none.
    inline static engine::StaticEvent OnBeforeRotate;
    inline static engine::StaticEvent OnAfterRotate;
};

}  // namespace Tovek
