/*
 * On each step of a wall contact, shifts the camera rig sideways by the offset from the eye to
 * this head collider. OnCollisionStay filters the contacts and PushBack does the move.
 */
#include "tovek/player/HeadCollisionMove.h"

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Tovek {

using engine::Vector3;

void HeadCollisionMove::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("CollisionEnabled", CollisionEnabled);
    v.Field("OnlyCollideAgainstWorld", OnlyCollideAgainstWorld);
    v.Field("worldTag", worldTag);
    v.Field("cameraRig", cameraRig);
    v.Field("centerEyeAnchor", centerEyeAnchor);
}

void HeadCollisionMove::OnCollisionStay(const engine::Collision& collision) {
    if (!CollisionEnabled) {
        return;
    }
    const engine::Collider* other = collision.collider();
    if (!OnlyCollideAgainstWorld || (other != nullptr && other->CompareTag(worldTag))) {
        PushBack();
    }
}

void HeadCollisionMove::PushBack() {
    engine::GameObject* rig = cameraRig.Get();
    const engine::Transform* eye = centerEyeAnchor.Get();
    if (rig == nullptr || eye == nullptr) {
        // Contacts repeat on each physics step, so the warning is given only once.
        if (!reportedMissing) {
            reportedMissing = true;
            engine::Debug::LogWarning(
                "HeadCollisionMove needs its cameraRig and centerEyeAnchor; nothing is pushed "
                "back.",
                this);
        }
        return;
    }
    const Vector3 own = transform()->position();
    const Vector3 at = eye->position();
    // With the collider at x 1.0 and the eye at x 1.2, the rig moves by -0.2. Height is left out,
    // so the push never lifts or lowers the player.
    const Vector3 push(own.x - at.x, 0.0f, own.z - at.z);
    // A NaN or infinite pose added to the rig's position would stay in it for good.
    if (push.IsFinite()) {
        engine::Transform* moved = rig->transform();
        moved->SetPosition(moved->position() + push);
    }
}

}  // namespace Tovek
