#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}

namespace Tovek {

/// Drives an upper-body avatar through its humanoid animator: it turns to face the camera, keeps
/// its hands where the controllers are relative to the player and looks at the camera.
class IKDummy : public engine::Behaviour {
public:
    /// The bone in whose space the hand goals are placed.
    engine::Ref<engine::Transform> ThisEyeBone;
    /// The rig; when unset at start, the object tagged "Player" and the anchors by name.
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Ref<engine::Transform> HeadFollow;
    engine::Ref<engine::Transform> RightHandFollow;
    engine::Ref<engine::Transform> LeftHandFollow;
    /// Added to each hand's position in ThisEyeBone's space.
    engine::Vector3 LeftHandsOffset;
    engine::Vector3 RightHandsOffset;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layer) override;

private:
    engine::Transform* MakeDummy(const char* name, engine::Transform* parent);

    // Run-time state
    engine::Ref<engine::Animator> avatarAnimator;
    engine::Ref<engine::Transform> mainCameraTransform;
    engine::Ref<engine::Transform> leftDummy;
    engine::Ref<engine::Transform> rightHandDummy;
    engine::Ref<engine::Transform> lookatDummy;
    engine::Ref<engine::Transform> leftHandOnPlayer;
    engine::Ref<engine::Transform> rightHandOnPlayer;
    engine::Vector3 leftLocalPosition;
    engine::Quaternion leftLocalRotation;
    engine::Vector3 rightLocalPosition;
    engine::Quaternion rightLocalRotation;
};

}  // namespace Tovek
