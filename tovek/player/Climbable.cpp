#include "tovek/player/Climbable.h"

#include "engine/core/GameObject.h"
#include "tovek/player/PlayerClimbing.h"
#include "tovek/player/TovekPlayerController.h"

namespace Tovek {

void Climbable::Start() {
    SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    GrabPhysics = Tovek::GrabPhysics::None;
    CanBeSnappedToSnapZone = false;
    TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    // A break distance of exactly 1 reads as none on a climbable: a stretched arm keeps its grip.
    if (BreakDistance == 1.0f) {
        BreakDistance = 0.0f;
    }
    if (TovekPlayerController* rig = GetPlayerController()) {
        playerClimbing = rig->GetComponentInChildren<PlayerClimbing>();
    }
}

void Climbable::GrabItem(Grabber* grabber) {
    if (PlayerClimbing* climbing = playerClimbing.Get()) {
        climbing->AddClimber(this, grabber);
    }
    Grabbable::GrabItem(grabber);
}

// Every drop path ends here (the hand's release, the break distance, the item's destruction), so a
// hand never stays registered after it let go.
void Climbable::DropItem(Grabber* grabber, bool applyVelocity, bool resetParent) {
    PlayerClimbing* climbing = playerClimbing.Get();
    if (grabber != nullptr && climbing != nullptr) {
        climbing->RemoveClimber(grabber);
    }
    Grabbable::DropItem(grabber, applyVelocity, resetParent);
}

}  // namespace Tovek
