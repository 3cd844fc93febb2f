#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"

namespace Tovek {

/// Moves the player's body by stick input; the one entry that displaces a character-controller body.
class SmoothLocomotion : public engine::Behaviour {
public:
    /// Raised before and after every move whose motion, rounded to 0.001 m, is above 0. Held items and
    /// physical hands listen to stay with the player.
    inline static engine::StaticEvent OnBeforeMove;
    inline static engine::StaticEvent OnAfterMove;
};

}  // namespace Tovek
