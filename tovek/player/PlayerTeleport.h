#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/StaticEvent.h"

namespace Tovek {

/// Teleports the player along an aimed arc.
class PlayerTeleport : public engine::Behaviour {
public:
    /// Raised around a teleport, in this order.
    inline static engine::StaticEvent OnBeforeTeleportFade;
    inline static engine::StaticEvent OnBeforeTeleport;
    inline static engine::StaticEvent OnAfterTeleport;

    /// Announces the fade that hides a move of the player (the seat uses it too). The screen fade
    /// itself comes with the teleport work.
    virtual void BeforeTeleportFade() { OnBeforeTeleportFade.Raise(); }
    /// Ends that fade.
    virtual void AfterTeleportFade() {}
};

}  // namespace Tovek
