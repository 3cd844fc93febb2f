#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/hands/poser/FingerTipCollider.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoser.h"

namespace engine {
class Collider;
}

namespace Tovek {

/// How the authoring editor draws the fingertip spheres.
enum class GizmoDisplayType : int32_t { Wire = 0, Solid = 1, None = 2 };
ENGINE_ENUM_VALUES(GizmoDisplayType, 0, 1, 2)

/// Fits the hand to what it holds: from the open pose, every untouched finger closes toward the
/// closed pose by one degree per bone and pass until its tip sphere touches a solid collider that is
/// not part of this hand, or for at most 300 passes. The fit runs inside one call and leaves the
/// visible hand as it was; UpdateAutoPose or the per-frame update applies the result.
class AutoPoser : public engine::Behaviour {
public:
    /// Pose the fingers start from.
    engine::Ref<HandPose> OpenHandPose;
    /// Pose the fingers close toward.
    engine::Ref<HandPose> ClosedHandPose;
    /// Metres: the tip sphere of a finger without a FingerTipCollider.
    float FingerTipRadius = 0.00875f;
    engine::Ref<FingerTipCollider> ThumbCollider;
    engine::Ref<FingerTipCollider> IndexFingerCollider;
    engine::Ref<FingerTipCollider> MiddleFingerCollider;
    engine::Ref<FingerTipCollider> RingFingerCollider;
    engine::Ref<FingerTipCollider> PinkyFingerCollider;
    /// Fit the hand every frame.
    bool UpdateContinuously = false;
    /// Shown while no finger touches anything.
    engine::Ref<HandPose> IdleHandPose;
    /// Layers a fingertip can touch.
    engine::LayerMask CollisionLayerMask = ~0;
    /// Authoring-editor drawing of the fingertip spheres.
    bool ShowGizmos = true;
    GizmoDisplayType GizmoType = GizmoDisplayType::Wire;
    engine::Color GizmoColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The hand's poser; the one on this object when unset at start.
    engine::Ref<HandPoser> InspectedPose;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// Fits, then applies the fitted pose, smoothly when `lerp`.
    virtual void UpdateAutoPose(bool lerp);
    /// Fits continuously for 0.2 s.
    virtual void UpdateAutoPoseOnce();
    /// One closing step of one finger and the touch test at `tipPosition` (taken before the step).
    virtual bool LoopThroughJoints(const HandPoser::TransformList& fromJoints,
                                   const std::vector<FingerJoint>& toJoints,
                                   const engine::Vector3& tipPosition, float tipRadius);
    /// Counts unless missing, a trigger, or part of this hand.
    virtual bool IsValidCollision(const engine::Collider* col) const;

    /// The fitted pose without changing the visible hand; null when the poser or a pose is missing.
    /// Valid until the next fit.
    const HandPoseDefinition* GetAutoPose();
    /// One closing pass of one finger; true when its tip touches.
    bool GetThumbHit(HandPoser& poser);
    bool GetIndexHit(HandPoser& poser);
    bool GetMiddleHit(HandPoser& poser);
    bool GetRingHit(HandPoser& poser);
    bool GetPinkyHit(HandPoser& poser);

    /// Stops a running one-shot fit, leaving UpdateContinuously as it is.
    void StopAutoPoseOnce();

    /// The last fitted pose; null before the first fit or after one that could not run.
    const HandPoseDefinition* CollisionPose() const { return hasCollisionPose ? &collisionPose : nullptr; }
    /// Some finger touched in the last fit.
    bool CollisionDetected() const { return _thumbHit || _indexHit || _middleHit || _ringHit || _pinkyHit; }
    /// Passes the last fit counted.
    int passCount() const { return _count; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    using BoneList = HandPoser::TransformList HandPoser::*;
    using PoseList = std::vector<FingerJoint> HandPoseDefinition::*;

    bool FingerHit(HandPoser& poser, BoneList bones, PoseList targets, const FingerTipCollider* tip);
    /// One pass of one finger, skipped once a pass changed nothing.
    bool Pass(HandPoser& poser, size_t finger, BoneList bones, bool (AutoPoser::*hit)(HandPoser&));
    void Restore(HandPoser& poser, const HandPoseDefinition& pose);
    engine::Routine AutoPoseOnceRoutine();

    // Run-time state
    HandPoseDefinition currentPose;
    HandPoseDefinition tempPose;
    HandPoseDefinition collisionPose;
    bool hasCollisionPose = false;
    int _count = 0;
    bool _thumbHit = false;
    bool _indexHit = false;
    bool _middleHit = false;
    bool _ringHit = false;
    bool _pinkyHit = false;
    std::array<bool, 5> settled{};
    std::vector<std::pair<engine::Vector3, engine::Quaternion>> fingerState;
    engine::Coroutine autoPoseOnce;
    // Reused by the overlap queries; grows when a query fills it.
    std::vector<engine::Collider*> overlaps = std::vector<engine::Collider*>(16);
};

}  // namespace Tovek
