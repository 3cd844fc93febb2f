#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// Places, scales and turns a full-body avatar from the head and the player rig: the body hangs
/// below the head, scaled to the player's height from "userheight", and keeps its heading through
/// small turns of the player.
class CharacterIKFollow : public engine::Behaviour {
public:
    /// The head the body hangs from.
    engine::Ref<engine::Transform> FollowTransform;
    /// The rig whose orientation the body takes.
    engine::Ref<engine::Transform> PlayerTransform;
    /// Metres: the unscaled model's height.
    float BaseModelHeight = 1.65f;
    /// Metres; replaced at creation from "userheight".
    float PlayerHeight = 1.65f;
    /// The body's offset from the head in the player's space, looking ahead and fully down.
    engine::Vector3 PositionOffset{0.0f, 0.0f, -0.1f};
    engine::Vector3 LookDownOffset{0.0f, 0.0f, -0.2f};
    /// Degrees of head-to-body angle where the offset starts moving toward LookDownOffset, and
    /// where it reaches it.
    float DownLookAngle = 45.0f;
    float MaxLookAngle = 90.0f;
    /// Added to the model height when hanging the body below the head.
    float YPositionOffset = 0.0f;
    bool UseLerp = true;
    /// Per second.
    float LerpSpeed = 20.0f;
    float RotationLerpSpeed = 10.0f;
    /// Degrees the player must turn before the body turns.
    float ChangeDegrees = 5.0f;
    bool UnparentOnStart = true;

    /// Applies the scale from the heights and logs it.
    void AdjustPlayerScale();
    /// Metres; the scale follows at the next AdjustPlayerScale.
    void UpdateBasePlayerHeight(float height);
    /// One placement step.
    void AdjustBodyPosition();

    bool isTurning() const { return _isTurning; }

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Quaternion settledRotation;
    engine::Quaternion targetRotation;
    bool _isTurning = false;
    engine::Quaternion playerRotation;
    float lookAngle = 0.0f;
};

}  // namespace Tovek
