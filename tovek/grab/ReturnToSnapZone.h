#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Tovek {

class Grabbable;
class SnapZone;

/// On an item: flies it back to its SnapZone a moment after it is let go, and snaps it in on arrival.
class ReturnToSnapZone : public engine::Behaviour {
public:
    engine::Ref<SnapZone> ReturnTo;
    /// Metres per second of the flight.
    float LerpSpeed = 15.0f;
    /// Seconds after the last hold before the flight starts.
    float ReturnDelay = 0.1f;
    /// Metres from the zone at which the item snaps in.
    float SnapDistance = 0.05f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Start() override;
    void Update() override;

private:
    void StopFlight();

    // Run-time state
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::Rigidbody> rigid;
    bool useGravityInitial = true;
    bool flying = false;
    bool settingsUsable = true;
    float returnTimer = 0.0f;
};

}  // namespace Tovek
