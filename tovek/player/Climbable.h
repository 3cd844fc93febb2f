#pragma once

#include "engine/core/Ref.h"
#include "tovek/grab/Grabbable.h"

namespace Tovek {

class PlayerClimbing;

/// An item the player climbs by: it does not follow the hand; grabbing it registers the hand with
/// the player's climbing, every drop unregisters it.
class Climbable : public Grabbable {
public:
    void GrabItem(Grabber* grabber) override;
    void DropItem(Grabber* grabber, bool applyVelocity, bool resetParent) override;
    using Grabbable::DropItem;

    void Start() override;

private:
    // Run-time state
    engine::Ref<PlayerClimbing> playerClimbing;
};

}  // namespace Tovek
