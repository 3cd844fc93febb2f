/*
 * Tracks which colliders the head touches and turns the gap between head collider and eye into a
 * fade level. The collision callbacks maintain the contact list, with Counts deciding what belongs
 * in it. LateUpdate then measures the gap, moves currentFade up or down over time and passes
 * changes to the ScreenFader that Start found on the main camera.
 */
#include "tovek/player/HeadCollisionFade.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tovek/core/ScreenFader.h"
#include "tovek/input/InputBridge.h"
#include "tovek/player/HoldableItem.h"

namespace Tovek {

using engine::Vector3;

void HeadCollisionFade::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("FadeDistance", FadeDistance);
    v.Field("FadeOutDistance", FadeOutDistance);
    v.Field("MinFade", MinFade);
    v.Field("MaxFade", MaxFade);
    v.Field("FadeSpeed", FadeSpeed);
    v.Field("CheckOnlyIfHMDActive", CheckOnlyIfHMDActive);
    v.Field("IgnoreHeldGrabbables", IgnoreHeldGrabbables);
    v.Field("DistanceTransform", DistanceTransform);
    v.Field("cols", cols);
    v.Field("collisions", collisions);
}

void HeadCollisionFade::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        fader = camera->GetComponent<ScreenFader>();
    }
}

// Rejects items in a hand (if IgnoreHeldGrabbables is set), colliders with a joint and character
// controllers. A contact without a collider does not count either.
bool HeadCollisionFade::Counts(const engine::Collision& collision) const {
    if (IgnoreHeldGrabbables) {
        const engine::GameObject* other = collision.gameObject();
        const HoldableItem* item = other != nullptr ? other->GetComponent<HoldableItem>() : nullptr;
        if (item != nullptr && item->IsBeingHeld()) {
            return false;
        }
    }
    const engine::Collider* collider = collision.collider();
    return collider != nullptr && collider->GetComponent<engine::Joint>() == nullptr &&
           collider->GetComponent<engine::CharacterController>() == nullptr;
}

void HeadCollisionFade::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* collider = collision.collider();
    if (collider == nullptr) {
        return;
    }
    if (!Counts(collision)) {
        // Held items, jointed bodies and the player's own body are let through the head for good.
        engine::Physics::IgnoreCollision(collider, GetComponent<engine::Collider>());
        return;
    }
    const auto known =
        std::find_if(collisions.begin(), collisions.end(),
                     [collider](const engine::Ref<engine::Collider>& c) { return c == collider; });
    // One entry per collider keeps cols equal to the list's size and lets a single exit remove the
    // contact.
    if (known == collisions.end()) {
        collisions.emplace_back(collider);
        ++cols;
    }
}

void HeadCollisionFade::OnCollisionExit(const engine::Collision& collision) {
    engine::Collider* collider = collision.collider();
    const auto known =
        std::find_if(collisions.begin(), collisions.end(),
                     [collider](const engine::Ref<engine::Collider>& c) { return c == collider; });
    // Colliders that were never listed, such as the ignored ones, must not lower cols.
    if (collider != nullptr && known != collisions.end()) {
        collisions.erase(known);
        --cols;
    }
}

void HeadCollisionFade::LateUpdate() {
    bool touching = false;
    // Starting from 0 makes the view clear again whenever nothing is touched, the headset is
    // inactive or the eye is not set.
    FadeDistance = 0.0f;
    const InputBridge* bridge = InputBridge::Instance();
    const bool headsetActive = bridge != nullptr && bridge->HMDActive;
    if (!CheckOnlyIfHMDActive || headsetActive) {
        const auto touched =
            std::find_if(collisions.begin(), collisions.end(),
                         [](const engine::Ref<engine::Collider>& c) { return c && c->enabled(); });
        if (touched != collisions.end()) {
            touching = true;
            if (const engine::Transform* eye = DistanceTransform.Get()) {
                FadeDistance = Vector3::Distance(transform()->position(), eye->position());
            } else if (!reportedNoEye) {
                reportedNoEye = true;
                engine::Debug::LogWarning(
                    "HeadCollisionFade has no DistanceTransform; the view does not fade.", this);
            }
        }
    }

    ScreenFader* screen = fader.Get();
    // FadeDistance is already up to date here, so it stays usable as an output without a fader.
    if (screen == nullptr) {
        return;
    }
    const float step = engine::Time::deltaTime() * FadeSpeed;
    if (FadeDistance > FadeOutDistance) {
        currentFade += step;
        // The fade jumps to MinFade and climbs from there. With the defaults and 0.02 s frames, a
        // gap above 0.045 m takes it from 0 to 0.5 in the first frame, then up by 0.02 a frame to
        // 0.95. On the way out there is no jump: 0.95 takes 0.95 s to reach 0.
        if (touching && currentFade < MinFade) {
            currentFade = MinFade;
        }
        currentFade = std::min(currentFade, MaxFade);
    } else {
        currentFade = std::max(0.0f, currentFade - step);
    }
    // The limits make currentFade settle at exactly 0 or MaxFade, so the fader is not called while
    // the level rests.
    if (currentFade != lastFade) {
        screen->SetFadeLevel(currentFade);
        lastFade = currentFade;
    }
}

}  // namespace Tovek
