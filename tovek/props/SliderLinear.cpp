/*
 * Moves a slide along its local Z, toward the holding hand or back to where it started, and keeps
 * it between two bounds. Update runs the movement only for items whose GrabPhysics is None, but
 * clamps in every case, so a slide moved by other means is bounded too.
 */
#include "tovek/props/SliderLinear.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

namespace {
// m/s: how fast the held slide chases the hand.
constexpr float cFollowSpeed = 5.0f;
}  // namespace

void SliderLinear::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("MinLocalZ", MinLocalZ);
    v.Field("MaxLocalZ", MaxLocalZ);
    v.Field("AnimateSlideReturn", AnimateSlideReturn);
}

void SliderLinear::Start() {
    thisGrabbable = GetComponent<Grabbable>();
    initialLocalPosition = transform()->localPosition();
    if (!thisGrabbable) {
        engine::Debug::LogWarning("SliderLinear has no Grabbable on its object; hands cannot move it.", this);
    }
}

void SliderLinear::Update() {
    if (Grabbable* item = thisGrabbable.Get(); item != nullptr && item->GrabPhysics == GrabPhysics::None) {
        UpdateHeldSlide();
    }
    ClampSlide();
}

void SliderLinear::UpdateHeldSlide() {
    engine::Transform* self = transform();
    Grabbable* item = thisGrabbable.Get();
    const float dt = engine::Time::deltaTime();
    if (item != nullptr && item->BeingHeld) {
        if (Grabber* hand = item->GetPrimaryGrabber()) {
            // Chases the hand in world space, by at most 0.1 m in a frame of 0.02 s. The next step
            // must follow, as it puts local X and Y back and leaves only the Z part of the move.
            self->SetPosition(engine::Vector3::MoveTowards(
                self->position(), item->GetGrabberVector3(hand, false), cFollowSpeed * dt));
            self->SetLocalPosition({initialLocalPosition.x, initialLocalPosition.y, self->localPosition().z});
        }
    } else {
        // With AnimateSlideReturn at 0 the largest step is 0, so the slide stays where it was let
        // go.
        self->SetLocalPosition(engine::Vector3::MoveTowards(self->localPosition(), initialLocalPosition,
                                                            AnimateSlideReturn * dt));
    }
    ClampSlide();
}

void SliderLinear::ClampSlide() {
    engine::Transform* self = transform();
    const float z = self->localPosition().z;
    // At a bound X and Y are reset as well; strictly between the bounds nothing is written.
    if (z <= MinLocalZ) {
        self->SetLocalPosition({initialLocalPosition.x, initialLocalPosition.y, MinLocalZ});
    } else if (z >= MaxLocalZ) {
        self->SetLocalPosition({initialLocalPosition.x, initialLocalPosition.y, MaxLocalZ});
    }
}

}  // namespace Tovek
