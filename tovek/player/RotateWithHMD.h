#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Tovek {

/// Makes a body object (a torso, a belt for holsters) follow the head's height and the followed
/// object's position and yaw smoothly.
class RotateWithHMD : public engine::Behaviour {
public:
    /// Followed object (preferred).
    engine::Ref<engine::Transform> FollowTransform;
    /// Followed when FollowTransform is unset.
    engine::Ref<engine::CharacterController> Character;
    /// In the followed object's space; the target height is the camera's height minus Offset.y, so
    /// the default -0.25 holds the object 0.25 m above the camera.
    engine::Vector3 Offset{0.0f, -0.25f, 0.0f};
    /// Yaw lerp factor per second.
    float RotateSpeed = 5.0f;
    /// Seconds: smoothing time of the position (0 follows at once).
    float MovementSmoothing = 0.0f;
    /// Parent this object to the character at start.
    bool ParentToCharacter = false;

    void VisitFields(engine::FieldVisitor& v) override;

    void Start() override;
    void LateUpdate() override;

private:
    // Run-time state
    engine::Vector3 velocity;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<engine::Transform> rotateReference;
    engine::Ref<engine::Transform> camera;
};

}  // namespace Tovek
