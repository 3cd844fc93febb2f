#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace Tovek {

class Waypoint;

/// Drives its kinematic body along a chain of waypoints at a fixed speed, pausing at each; how
/// scenes move platforms.
class MoveToWaypoint : public engine::Behaviour {
public:
    /// Move at all.
    bool IsActive = true;
    /// The current target.
    engine::Ref<Waypoint> Destination;
    /// m/s.
    float MovementSpeed = 1.0f;
    /// Output: the last waypoint of the chain was reached.
    bool ReachedDestination = false;
    /// Seconds to wait before moving, at start and after each waypoint.
    float StartDelay = 0.0f;
    /// Output: the object's displacement during the last frame, metres.
    engine::Vector3 PositionDifference;
    /// Step once per frame.
    bool MoveInUpdate = true;
    /// Step once per physics step.
    bool MoveInFixedUpdate = true;

    void VisitFields(engine::FieldVisitor& v) override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void MovePosition(float seconds);

    // Run-time state
    bool started = false;
    float delayTimer = 0.0f;
    engine::Vector3 lastPosition;
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Tovek
