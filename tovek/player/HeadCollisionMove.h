#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tovek {

/// Pushes the camera rig back so that the eye cannot pass through walls: while the head collider
/// it lives on touches a wall, the rig moves so the eye returns to where the collider was stopped.
class HeadCollisionMove : public engine::Behaviour {
public:
    /// Push back at all.
    bool CollisionEnabled = true;
    /// Only colliders tagged worldTag push back.
    bool OnlyCollideAgainstWorld = true;
    std::string worldTag = "World";
    /// Moved by the push-back.
    engine::Ref<engine::GameObject> cameraRig;
    /// The headset pose.
    engine::Ref<engine::Transform> centerEyeAnchor;

    void VisitFields(engine::FieldVisitor& v) override;

    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void PushBack();

    // Run-time state
    bool reportedMissing = false;
};

}  // namespace Tovek
