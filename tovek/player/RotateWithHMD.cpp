/*
 * Moves its object toward a followed object's position at a height taken from the main camera, and
 * turns it toward the rotation of a helper object. Start creates the helper and parents it to the
 * followed object, so the helper turns along with it. LateUpdate looks for the camera until it
 * finds one, and leaves the object where it is until then.
 */
#include "tovek/player/RotateWithHMD.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"

namespace Tovek {

using engine::Transform;
using engine::Vector3;

void RotateWithHMD::VisitFields(engine::FieldVisitor& v) {
    Behaviour::VisitFields(v);
    v.Field("FollowTransform", FollowTransform);
    v.Field("Character", Character);
    v.Field("Offset", Offset);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("MovementSmoothing", MovementSmoothing);
    v.Field("ParentToCharacter", ParentToCharacter);
}

void RotateWithHMD::Start() {
    originalParent = transform()->parent();
    engine::GameObject* reference = engine::GameObject::Create("RotateReferenceObject");
    reference->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    rotateReference = reference->transform();
    Transform* character = Character ? Character->transform() : nullptr;
    if (ParentToCharacter && character != nullptr) {
        transform()->SetParent(character);
    }
    if (Transform* follow = FollowTransform.Get()) {
        reference->transform()->SetParent(follow);
    } else if (character != nullptr) {
        reference->transform()->SetParent(character);
    } else {
        reference->transform()->SetParent(originalParent.Get());
    }
}

void RotateWithHMD::LateUpdate() {
    Transform* reference = rotateReference.Get();
    if (!camera) {
        if (engine::GameObject* found = engine::GameObject::FindWithTag("MainCamera")) {
            camera = found->transform();
            if (reference != nullptr) {
                // Done once, when the camera is found. Zero local angles line the helper up with
                // its parent, so from here on its world rotation is the parent's.
                reference->SetPosition(camera->position());
                reference->SetLocalEulerAngles(Vector3::zero);
            }
        }
    }
    const Transform* eye = camera.Get();
    if (eye == nullptr) {
        return;
    }

    const Transform* followed =
        FollowTransform ? FollowTransform.Get() : (Character ? Character->transform() : nullptr);
    Vector3 target;
    if (followed != nullptr) {
        target = followed->position() - followed->TransformVector(Offset);
    }
    // Replaces the height computed above, so the followed object's own height has no effect.
    target.y = eye->position().y - Offset.y;
    // A non-finite target would also spoil velocity, which SmoothDamp carries from frame to frame.
    if (!target.IsFinite()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), target, velocity, MovementSmoothing,
                                                 engine::Math::Infinity, dt));
    if (reference != nullptr) {
        // The clamp stops a long frame from overshooting: at RotateSpeed 5, a 0.02 s frame turns a
        // tenth of the way, and a 0.25 s frame gives 1.25, cut to 1.
        transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), reference->rotation(),
                                                          engine::Math::Clamp01(dt * RotateSpeed)));
    }
}

}  // namespace Tovek
