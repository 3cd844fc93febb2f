#include "tovek/grab/ReturnToSnapZone.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/SnapZone.h"

namespace Tovek {

using engine::Vector3;

void ReturnToSnapZone::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("ReturnTo", ReturnTo);
    v.Field("LerpSpeed", LerpSpeed);
    v.Field("ReturnDelay", ReturnDelay);
    v.Field("SnapDistance", SnapDistance);
}

void ReturnToSnapZone::Start() {
    grab = GetComponent<Grabbable>();
    rigid = GetComponent<engine::Rigidbody>();
    if (const engine::Rigidbody* body = rigid.Get()) {
        useGravityInitial = body->useGravity;
    }
    if (!std::isfinite(LerpSpeed) || !std::isfinite(ReturnDelay) || !std::isfinite(SnapDistance)) {
        engine::Debug::LogWarning(
            "ReturnToSnapZone settings are not all finite numbers; the item does not return.", this);
        settingsUsable = false;
    }
}

void ReturnToSnapZone::StopFlight() {
    // A flight that ends short of the zone must not leave the item floating without gravity.
    if (flying) {
        if (engine::Rigidbody* body = rigid.Get()) {
            body->useGravity = useGravityInitial;
        }
        flying = false;
    }
}

void ReturnToSnapZone::Update() {
    Grabbable* item = grab.Get();
    if (item != nullptr && item->BeingHeld) {
        returnTimer = 0.0f;
        // Caught in flight: the hold owns the body now, and its drop gives the gravity back.
        flying = false;
    }
    SnapZone* zone = ReturnTo.Get();
    const engine::Transform* parent = transform()->parent();
    // An item that sits in any zone is not returning; pulling it out would leave it stuck.
    const bool inZone = parent != nullptr && parent->gameObject()->GetComponent<SnapZone>() != nullptr;
    if (!settingsUsable || item == nullptr || zone == nullptr || zone->HeldItem || item->BeingHeld ||
        inZone) {
        StopFlight();
        return;
    }

    returnTimer += engine::Time::deltaTime();
    if (returnTimer < ReturnDelay) {
        return;
    }
    flying = true;
    if (engine::Rigidbody* body = rigid.Get()) {
        body->useGravity = false;
    }
    const Vector3 target = zone->transform()->position();
    transform()->SetPosition(
        Vector3::MoveTowards(transform()->position(), target, LerpSpeed * engine::Time::deltaTime()));
    if (Vector3::Distance(transform()->position(), target) < SnapDistance) {
        StopFlight();
        zone->GrabGrabbable(item);
    }
}

}  // namespace Tovek
