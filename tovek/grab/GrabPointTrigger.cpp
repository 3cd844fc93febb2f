/*
 * Poses a hand on a grab point when it enters a trigger volume, before anything is really grabbed.
 * Start builds a dummy Grabbable holding the points; the hand "holds" this dummy while its
 * graphics sit at the nearest point. Trigger events set candidateGrabber, the hand inside the
 * volume, and SetGrabber and ReleaseGrabber set and clear currentGrabber, the hand being posed.
 * Update follows the nearest point, moves the graphics, and on a grab press swaps the dummy for
 * GrabObject. Each path that ends the pose must go through ReleaseGrabber, or the hand keeps the
 * dummy.
 */
#include "tovek/grab/GrabPointTrigger.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "tovek/grab/GrabPoint.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void GrabPointTrigger::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MoveInStyle", MoveInStyle);
    v.Field("MoveOutStyle", MoveOutStyle);
    v.Field("HandSpeed", HandSpeed);
    v.Field("LiveUpdateNearestGrabPoint", LiveUpdateNearestGrabPoint);
    v.Field("GrabObject", GrabObject);
    v.Field("OtherGrabbableMustBeHeld", OtherGrabbableMustBeHeld);
    v.Field("GrabPoints", GrabPoints);
}

Grabbable* GrabPointTrigger::dummy() const {
    return dummyGrabbable.Get();
}

Grabber* GrabPointTrigger::posedGrabber() const {
    return currentGrabber.Get();
}

GrabPoint* GrabPointTrigger::currentPoint() const {
    return currentGrabPoint.Get();
}

void GrabPointTrigger::Start() {
    // A non-finite speed would carry through to the blend rate that Update uses to move the hand.
    if (!std::isfinite(HandSpeed)) {
        engine::Debug::LogWarning("GrabPointTrigger HandSpeed is not finite; using 20.", this);
        HandSpeed = 20.0f;
    }
    engine::GameObject* object = engine::GameObject::Create("Dummy Grabbable");
    // The Grabbable is added while the object is still a root: on creation it adopts the body of its
    // parent, and this volume's body is no item.
    auto* grabbable = object->AddComponent<Grabbable>();
    object->transform()->SetParent(transform(), false);
    object->transform()->SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);

    grabbable->GrabPoints.clear();
    for (const engine::Ref<GrabPoint>& point : GrabPoints) {
        if (point) {
            grabbable->GrabPoints.emplace_back(point->transform());
        }
    }
    grabbable->GrabMechanic = GrabMechanic::Snap;
    grabbable->ParentHandModel = false;
    grabbable->CanBeDropped = false;
    // Update asks the hand for input on the dummy, so the dummy has to carry the real item's
    // button and grab type. They are copied once; later changes to GrabObject are not followed.
    if (const Grabbable* real = GrabObject.Get()) {
        grabbable->GrabButton = real->GrabButton;
        grabbable->Grabtype = real->Grabtype;
    }
    dummyGrabbable = grabbable;
}

// True when no item is required. A reference that was set but no longer resolves counts as not
// held, so the volume stays closed instead of opening to every hand.
bool GrabPointTrigger::RequiredItemHeld() const {
    return !OtherGrabbableMustBeHeld.IsSet() ||
           (OtherGrabbableMustBeHeld && OtherGrabbableMustBeHeld->BeingHeld);
}

GrabPoint* GrabPointTrigger::ClosestPointFor(Grabber* grabber) const {
    Grabbable* item = dummyGrabbable.Get();
    if (item == nullptr || grabber == nullptr) {
        return nullptr;
    }
    Transform* point = item->GetClosestGrabPoint(grabber);
    return point != nullptr ? point->gameObject()->GetComponent<GrabPoint>() : nullptr;
}

// Serves one hand at a time: while a candidate is inside, a second hand is ignored, and so is a
// hand that arrives holding something.
void GrabPointTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled() || !dummyGrabbable || candidateGrabber || !RequiredItemHeld()) {
        return;
    }
    Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    if (grabber == nullptr || grabber->HoldingItem() || currentGrabber) {
        return;
    }
    GrabPoint* point = ClosestPointFor(grabber);
    currentGrabPoint = point;
    // Remembered even without a valid point. Update will not pose such a hand, because it also
    // needs currentGrabPoint.
    candidateGrabber = grabber;
    if (point != nullptr) {
        dummyGrabbable->ActiveGrabPoint = point;
        SetGrabber(grabber);
    }
}

void GrabPointTrigger::OnTriggerExit(engine::Collider& other) {
    Grabber* grabber = other.gameObject()->GetComponent<Grabber>();
    if (grabber == nullptr) {
        return;
    }
    // The two references are tested separately, since the candidate may be inside without being
    // posed, for example while it holds the real item.
    if (candidateGrabber == grabber) {
        candidateGrabber = nullptr;
    }
    if (currentGrabber == grabber) {
        ReleaseGrabber();
    }
}

void GrabPointTrigger::SetGrabber(Grabber* grabber) {
    Grabbable* item = dummyGrabbable.Get();
    if (item == nullptr || grabber == nullptr) {
        return;
    }
    // Set before UpdateGrabPoint, which reaches the hand's graphics through currentGrabber.
    currentGrabber = grabber;
    item->CanBeDropped = false;
    item->BeingHeld = true;
    // Not GrabItem: the hand only shows the dummy's pose, nothing follows it.
    grabber->HeldGrabbable = item;
    UpdateGrabPoint(currentGrabPoint.Get());
}

void GrabPointTrigger::UpdateGrabPoint(GrabPoint* point) {
    currentGrabPoint = point;
    Grabbable* item = dummyGrabbable.Get();
    if (point == nullptr || item == nullptr) {
        return;
    }
    item->handPoseType = point->handPoseType;
    item->SelectedHandPose = point->SelectedHandPose;
    // The hand reads its finger ranges from the active point, so it moves with the pose.
    item->ActiveGrabPoint = point;

    Grabber* grabber = currentGrabber.Get();
    Transform* hands = grabber != nullptr ? grabber->HandsGraphics.Get() : nullptr;
    // The pose settings above still apply with style None; only the graphics stay where they are.
    if (hands == nullptr || MoveInStyle == HandMoveStyle::None) {
        return;
    }
    // Under the point, the target is simply the grabber's offset with zero rotation. Instant sets
    // it right away, while Lerp leaves the movement to Update.
    hands->SetParent(point->transform());
    if (MoveInStyle == HandMoveStyle::Instant) {
        hands->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
        hands->SetLocalEulerAngles(Vector3::zero);
    }
}

void GrabPointTrigger::ReleaseGrabber() {
    Grabber* grabber = currentGrabber.Get();
    if (grabber == nullptr) {
        return;
    }
    Grabbable* item = dummyGrabbable.Get();
    if (item != nullptr) {
        item->CanBeDropped = true;
        item->BeingHeld = false;
    }
    // Only the dummy is ours to take back; never empty a hand that holds something real.
    if (grabber->HeldGrabbable == item) {
        grabber->HeldGrabbable = nullptr;
    }
    // Any style but None uses the same reset; None leaves the graphics where they are.
    if (MoveOutStyle != HandMoveStyle::None) {
        grabber->ResetHandGraphics();
    }
    // candidateGrabber and currentGrabPoint are kept, so Update can pose the hand again while it
    // remains in the volume.
    currentGrabber = nullptr;
}

void GrabPointTrigger::Update() {
    Grabbable* item = dummyGrabbable.Get();
    if (item != nullptr && currentGrabber) {
        if (!RequiredItemHeld()) {
            ReleaseGrabber();
            return;
        }
        if (LiveUpdateNearestGrabPoint) {
            GrabPoint* nearest = ClosestPointFor(currentGrabber.Get());
            // No valid point keeps the present one, and an unchanged point is skipped so that the
            // graphics are not parented and placed again every frame.
            if (nearest != nullptr && currentGrabPoint != nearest) {
                UpdateGrabPoint(nearest);
            }
        }
        Grabber* grabber = currentGrabber.Get();
        if (Transform* hands = grabber->HandsGraphics.Get();
            hands != nullptr && MoveInStyle == HandMoveStyle::Lerp) {
            // A share of the remaining distance, so the hand slows as it nears: at speed 20 a 0.01
            // s frame covers 0.2 of it. A 0.1 s frame gives 2, which is clamped to 1 and puts the
            // position on the target.
            const float rate = engine::Time::deltaTime() * HandSpeed;
            hands->SetLocalPosition(Vector3::Lerp(
                hands->localPosition(), grabber->handsGraphicsGrabberOffset(), engine::Math::Clamp01(rate)));
            hands->SetLocalRotation(Quaternion::Slerp(hands->localRotation(), Quaternion::identity, rate));
        }
        if (GrabObject && grabber->GetInputDownForGrabbable(item)) {
            // ReleaseGrabber forgets the posed hand; keep it for the hand-over.
            const engine::Ref<Grabber> hand(grabber);
            // The dummy has to leave the hand before the real item goes in. If the grab then
            // fails, the hand is still empty and the check below poses it again in this same
            // frame.
            ReleaseGrabber();
            if (hand && GrabObject) {
                hand->GrabGrabbable(GrabObject.Get());
            }
        }
    }
    // A hand that let go of something inside the volume is posed again, under the same rule as
    // entering: without the required item held it would be released again next frame.
    Grabber* candidate = candidateGrabber.Get();
    if (candidate != nullptr && !candidate->HoldingItem() && !currentGrabber && currentGrabPoint &&
        RequiredItemHeld()) {
        SetGrabber(candidate);
    }
}

void GrabPointTrigger::OnDisable() {
    // No trigger exit follows a disable, so a posed hand would keep holding the dummy for good.
    ReleaseGrabber();
    // Forgotten as well, so after enabling again a hand must raise a new trigger enter to be
    // posed.
    candidateGrabber = nullptr;
}

}  // namespace Tovek
