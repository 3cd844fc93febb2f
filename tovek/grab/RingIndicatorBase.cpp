/*
 * Shows, fades and hides a grab ring each frame, leaving the drawing itself to derived classes
 * through CanDraw, SetDrawn, ShowRing and ApplyAlpha. Update first settles whether the ring must
 * vanish at once, then whether it fades in or out, and passes on the resulting alpha. The hand
 * references filled by AssignGrabbers feed the hands-full and grip tests, while the closest hand
 * found in Update picks the colour.
 */
#include "tovek/grab/RingIndicatorBase.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tovek/grab/Grabbable.h"
#include "tovek/grab/Grabber.h"

namespace Tovek {

using engine::Time;

namespace {
// A ring disappears at once, without fading, for this long after its item was dropped.
constexpr float cAfterDropSeconds = 0.1f;
}  // namespace

void RingIndicatorBase::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("grabbable", grabbable);
    v.Field("RingColor", RingColor);
    v.Field("RingSelectedColor", RingSelectedColor);
    v.Field("RingSecondarySelectedColor", RingSecondarySelectedColor);
    v.Field("RingFadeSpeed", RingFadeSpeed);
}

void RingIndicatorBase::StartRing() {
    AssignCamera();
    if (!grabbable) {
        if (const engine::Transform* parent = transform()->parent()) {
            grabbable = parent->gameObject()->GetComponent<Grabbable>();
        }
    }
}

void RingIndicatorBase::AssignCamera() {
    // Update calls this every frame, so a camera that appears later is still picked up; once one
    // is known the tag search is skipped.
    if (cameraTransform_) {
        return;
    }
    if (const engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
        cameraTransform_ = camera->transform();
    }
}

// The scene-wide search runs only when no object is tagged Player. Should two grabbers share a
// side, the later one in the list wins.
void RingIndicatorBase::AssignGrabbers() {
    std::vector<Grabber*> grabbers;
    if (const engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        player->GetComponentsInChildren(grabbers);
    } else if (const engine::World* world = engine::World::Current()) {
        grabbers = world->FindObjectsOfType<Grabber>();
    }
    for (Grabber* grabber : grabbers) {
        if (grabber->HandSide == ControllerHand::Left) {
            leftGrabber = grabber;
        } else if (grabber->HandSide == ControllerHand::Right) {
            rightGrabber = grabber;
        }
    }
}

engine::Color RingIndicatorBase::GetSelectedColor() const {
    const Grabber* closest = closestGrabber.Get();
    return closest != nullptr && closest->HandSide == ControllerHand::Left ? RingSecondarySelectedColor
                                                                           : RingSelectedColor;
}

void RingIndicatorBase::Update() {
    AssignCamera();
    Grabbable* item = grabbable.Get();
    const engine::Transform* camera = cameraTransform_.Get();
    if (!CanDraw() || camera == nullptr || item == nullptr) {
        return;
    }

    const bool droppedJustNow = Time::time() - item->LastDropTime < cAfterDropSeconds;
    bool hidden = false;
    const Grabber* left = leftGrabber.Get();
    const Grabber* right = rightGrabber.Get();
    // The hands-full and grip tests need both hands; with one missing, only the drop test applies.
    // Full hands or a missing fresh grip make the ring fade out, and they take precedence over the
    // instant hiding after a drop.
    if (left != nullptr && right != nullptr) {
        const bool handsFull = left->HoldingItem() && right->HoldingItem();
        hidden = handsFull;
        if (item->GrabButton == GrabButton::Grip && !left->FreshGrip && !right->FreshGrip) {
            hidden = true;
        } else if (!handsFull && droppedJustNow) {
            SetDrawn(false);
            return;
        }
    } else if (droppedJustNow) {
        SetDrawn(false);
        return;
    }

    // Hiding here leaves currentAlpha as it was, so a ring that returns goes on from that value.
    if (item->BeingHeld || !item->isActiveAndEnabled() ||
        (item->OtherGrabbableMustBeGrabbed && !item->OtherGrabbableMustBeGrabbed->BeingHeld)) {
        SetDrawn(false);
        return;
    }

    // At speed 5 and a 0.02 s frame the step is 0.1, so a fade from 0 to 1 takes about ten frames.
    const float fade = Time::deltaTime() * RingFadeSpeed;
    if (!hidden &&
        engine::Vector3::Distance(transform()->position(), camera->position()) <= item->RemoteGrabDistance) {
        SetDrawn(true);
        transform()->LookAt(*camera);
        Grabber* closest = item->GetClosestGrabber();
        if (closest != nullptr && item->IsGrabbable()) {
            closestGrabber = closest;
            ShowRing(true, GetSelectedColor());
        } else {
            ShowRing(false, RingColor);
        }
        currentAlpha = std::min(currentAlpha + fade, fullAlpha);
    } else {
        currentAlpha -= fade;
        if (currentAlpha <= 0.0f) {
            // Clamped so that the next fade-in starts from 0 and not from a negative value.
            currentAlpha = 0.0f;
            SetDrawn(false);
            return;
        }
        SetDrawn(true);
    }
    ApplyAlpha(currentAlpha);
}

}  // namespace Tovek
