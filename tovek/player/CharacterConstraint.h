#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
}  // namespace engine

namespace Tovek {

class TovekPlayerController;

/// Keeps the character controller on its object under the rig's headset, moving it directly
/// (no move events), while the head stays where it is.
class CharacterConstraint : public engine::Behaviour {
public:
    /// One step: slides the controller under the head and puts the camera rig back.
    virtual void CheckCharacterCollisionMove();

    void Awake() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<engine::CharacterController> character;
    engine::Ref<TovekPlayerController> playerController;
    bool reportedMissing = false;
    bool reportedBadPose = false;
};

}  // namespace Tovek
