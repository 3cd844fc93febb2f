/*
 * Decides each frame whether the hand's solid colliders should be on, from the grabber's holding
 * state and last drop time and the hand controller's grip and point amounts. Start collects the
 * colliders once; Update derives a single on/off state and applies it to all of them.
 */
#include "tovek/hands/HandCollision.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/Grabber.h"
#include "tovek/hands/HandController.h"

namespace Tovek {

namespace {

// Fist and point thresholds of the hand controller's amounts.
constexpr float cFullAmount = 0.9f;
constexpr float cNoPoint = 0.1f;
// Seconds after a drop during which the hand stays soft.
constexpr float cAfterDropSeconds = 0.5f;

}  // namespace

void HandCollision::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("HandControl", HandControl);
    visitor.Field("HandGrabber", HandGrabber);
    visitor.Field("EnableHandCollision", EnableHandCollision);
    visitor.Field("EnableCollisionOnPoint", EnableCollisionOnPoint);
    visitor.Field("EnableCollisionOnFist", EnableCollisionOnFist);
    visitor.Field("EnableCollisionOnAllPoses", EnableCollisionOnAllPoses);
    visitor.Field("EnableCollisionDuringGrab", EnableCollisionDuringGrab);
    visitor.Field("PointAmount", PointAmount);
    visitor.Field("GripAmount", GripAmount);
    visitor.Field("MakingFist", MakingFist);
}

void HandCollision::Start() {
    std::vector<engine::Collider*> found;
    GetComponentsInChildren<engine::Collider>(found, true);
    for (engine::Collider* collider : found) {
        if (!collider->isTrigger) {
            handColliders.emplace_back(collider);
        }
    }
}

void HandCollision::Update() {
    // Returning here also leaves PointAmount, GripAmount and MakingFist at their last values.
    if (!EnableHandCollision) {
        return;
    }
    const Grabber* grabber = HandGrabber.Get();
    const bool holding = grabber != nullptr && grabber->HoldingItem();
    const HandController* control = HandControl.Get();
    const float point = control != nullptr ? control->PointAmount : 0.0f;
    const float grip = control != nullptr ? control->GripAmount : 0.0f;
    // A grip of 0.95 with a point amount of 0.05 is a fist; with a point amount of 0.5 it is
    // neither a fist nor pointing.
    MakingFist = control != nullptr && grip > cFullAmount && (point < cNoPoint || point > 1.0f);
    PointAmount = point;
    GripAmount = grip;
    const bool pointing = control != nullptr && point > cFullAmount && grip > cFullAmount;

    // Suppression outranks every enabling option, EnableCollisionOnAllPoses included. After a drop
    // at 10.0 s the colliders stay off until 10.5 s, even if the hand makes a fist meanwhile.
    const bool suppressed =
        (holding && !EnableCollisionDuringGrab) ||
        (grabber != nullptr && engine::Time::time() - grabber->LastDropTime < cAfterDropSeconds);
    const bool enable =
        !suppressed && ((EnableCollisionDuringGrab && holding) || (EnableCollisionOnPoint && pointing) ||
                        (EnableCollisionOnFist && MakingFist) || EnableCollisionOnAllPoses);
    for (const engine::Ref<engine::Collider>& handCollider : handColliders) {
        // A collider destroyed since Start reads as null and is skipped; the others are set only
        // when their state differs.
        if (engine::Collider* collider = handCollider.Get();
            collider != nullptr && collider->enabled() != enable) {
            collider->SetEnabled(enable);
        }
    }
}

}  // namespace Tovek
