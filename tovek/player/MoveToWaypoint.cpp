#include "tovek/player/MoveToWaypoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/player/Waypoint.h"

namespace Tovek {

using engine::Vector3;

namespace {
// Metres: a waypoint this close counts as reached.
constexpr float cArrivalDistance = 0.02f;
// Metres: closer than this there is no direction to move in.
constexpr float cNoDirection = 1e-5f;
}  // namespace

void MoveToWaypoint::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("IsActive", IsActive);
    v.Field("Destination", Destination);
    v.Field("MovementSpeed", MovementSpeed);
    v.Field("ReachedDestination", ReachedDestination);
    v.Field("StartDelay", StartDelay);
    v.Field("PositionDifference", PositionDifference);
    v.Field("MoveInUpdate", MoveInUpdate);
    v.Field("MoveInFixedUpdate", MoveInFixedUpdate);
}

void MoveToWaypoint::Start() {
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) {
        body->isKinematic = true;
    } else {
        engine::Debug::LogWarning("MoveToWaypoint needs a Rigidbody on its object; it will not move.", this);
    }
    lastPosition = transform()->position();
}

void MoveToWaypoint::Update() {
    if (!started) {
        delayTimer += engine::Time::deltaTime();
        if (StartDelay <= delayTimer) {
            started = true;
        }
    }
    if (MoveInUpdate) {
        MovePosition(engine::Time::deltaTime());
    }
    const Vector3 position = transform()->position();
    PositionDifference = position - lastPosition;
    lastPosition = position;
}

void MoveToWaypoint::FixedUpdate() {
    if (MoveInFixedUpdate) {
        MovePosition(engine::Time::fixedDeltaTime());
    }
}

void MoveToWaypoint::MovePosition(float seconds) {
    const Waypoint* destination = Destination.Get();
    engine::Rigidbody* body = rigid.Get();
    if (!IsActive || ReachedDestination || !started || destination == nullptr || body == nullptr) {
        return;
    }
    const Vector3 position = transform()->position();
    const Vector3 target = destination->transform()->position();
    const Vector3 toTarget = target - position;
    const float remaining = toTarget.magnitude();
    if (remaining > cNoDirection && std::isfinite(MovementSpeed) && std::isfinite(seconds)) {
        // Never past the waypoint: a step longer than the arrival window would jump over it and
        // swing back and forth forever.
        const float step = std::min(MovementSpeed * seconds, remaining);
        body->MovePosition(position + toTarget / remaining * step);
    }
    // The transform still reports the pose before a kinematic move takes effect at the step.
    if (Vector3::Distance(transform()->position(), target) < cArrivalDistance) {
        ReachedDestination = true;
        started = false;
        delayTimer = 0.0f;
        if (destination->Destination) {
            Destination = destination->Destination;
            ReachedDestination = false;
        }
    }
}

}  // namespace Tovek
