#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tovek/hands/poser/HandPose.h"

namespace Tovek {

/// Moves a hand model's bones toward a hand pose, smoothly or at once. The pose blender, the auto
/// poser and the hand controller drive the bones through it.
class HandPoser : public engine::Behaviour {
public:
    using TransformList = std::vector<engine::Ref<engine::Transform>>;

    /// Authoring-editor drawing only.
    bool ShowGizmos = true;
    /// Folder in which authored poses are saved.
    std::string ResourcePath = "resources/HandPoses/";
    /// Name for saving the current pose from the authoring editor; not read at run time.
    std::string PoseName = "Default";
    /// Pose the hand animates to; written by other components.
    engine::Ref<HandPose> CurrentPose;
    /// Each smooth step moves a bone by frame time x AnimationSpeed of the remaining way.
    float AnimationSpeed = 15.0f;
    bool UpdateJointRotations = true;
    /// Finger bone positions are written.
    bool UpdateJointPositions = false;
    /// The wrist position is written during smooth steps.
    bool UpdateWristPosition = true;

    // The hand's bones, each finger from base to tip, in the order of a pose's lists.
    engine::Ref<engine::Transform> WristJoint;
    TransformList ThumbJoints;
    TransformList IndexJoints;
    TransformList MiddleJoints;
    TransformList RingJoints;
    TransformList PinkyJoints;
    TransformList OtherJoints;

    /// Apply the current pose every frame instead of in timed single animations.
    bool ContinuousUpdate = false;
    /// Longest single animation, seconds.
    float maxEditorAnimationTime = 2.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    /// One smooth step toward CurrentPose, plus the single-animation clock.
    virtual void DoPoseUpdate();
    virtual std::vector<FingerJoint> GetJointsFromTransforms(const TransformList& jointTransforms) const;
    virtual std::optional<FingerJoint> GetJointFromTransform(const engine::Transform* jointTransform) const;
    /// A call without a pose is abandoned.
    virtual void UpdateHandPose(const HandPose* handPose, bool lerp);
    virtual void UpdateHandPose(const HandPoseDefinition& pose, bool lerp);
    virtual void UpdateJoint(const FingerJoint* fromJoint, engine::Transform* toTransform, bool doLerp,
                             bool updatePosition, bool updateRotation);
    /// An amount of exactly 1 sets the pose at once; any other amount takes a smooth step.
    virtual void UpdateJoint(const FingerJoint* fromJoint, engine::Transform* toTransform, float lerpAmount,
                             bool updatePosition, bool updateRotation);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const TransformList& toTransforms,
                              bool doLerp);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const TransformList& toTransforms,
                              float lerpAmount);
    /// A snapshot of the hand's bones now.
    virtual HandPoseDefinition GetHandPoseDefinition() const;
    /// The same snapshot written into `into`, reusing its lists (for per-frame callers).
    void GetHandPoseDefinition(HandPoseDefinition& into) const;
    /// Pose assets can only be written by the authoring editor: at run time this logs and writes nothing.
    virtual void SavePoseAsScriptablObject(const std::string& poseName);
    virtual void CreateUniquePose(const std::string& poseName);
    /// None at run time.
    virtual HandPose* GetHandPoseScriptableObject();
    /// Destroys at once every editor handle on the hand's descendants.
    virtual void ResetEditorHandles();

    HandPoseDefinition HandPoseJoints() const { return GetHandPoseDefinition(); }
    std::optional<FingerJoint> GetWristJoint() const { return GetJointFromTransform(WristJoint.Get()); }
    std::vector<FingerJoint> GetThumbJoints() const { return GetJointsFromTransforms(ThumbJoints); }
    std::vector<FingerJoint> GetIndexJoints() const { return GetJointsFromTransforms(IndexJoints); }
    std::vector<FingerJoint> GetMiddleJoints() const { return GetJointsFromTransforms(MiddleJoints); }
    std::vector<FingerJoint> GetRingJoints() const { return GetJointsFromTransforms(RingJoints); }
    std::vector<FingerJoint> GetPinkyJoints() const { return GetJointsFromTransforms(PinkyJoints); }
    std::vector<FingerJoint> GetOtherJoints() const { return GetJointsFromTransforms(OtherJoints); }
    int GetTotalJointsCount() const;

    /// The last bone of the list; none for an empty list.
    static engine::Transform* GetTip(const TransformList& transforms);
    engine::Transform* GetThumbTip() const { return GetTip(ThumbJoints); }
    engine::Transform* GetIndexTip() const { return GetTip(IndexJoints); }
    engine::Transform* GetMiddleTip() const { return GetTip(MiddleJoints); }
    engine::Transform* GetRingTip() const { return GetTip(RingJoints); }
    engine::Transform* GetPinkyTip() const { return GetTip(PinkyJoints); }
    /// World position of a fingertip sphere of `tipRadius` metres that just touches the last bone.
    static engine::Vector3 GetFingerTipPositionWithOffset(const TransformList& jointTransforms,
                                                          float tipRadius);

    /// Starts a single animation.
    void OnPoseChanged();
    /// Stops the single animation.
    void ResetAnimationState();
    void CheckForPoseChange();
    /// A single animation is running.
    bool doingSingleAnimation() const { return doSingleAnimation; }

    void Start() override;
    void Update() override;

private:
    // Run-time state
    engine::Ref<HandPose> previousPose;
    bool doSingleAnimation = false;
    float _lastAnimTime = 0.0f;
    float editorAnimationTime = 0.0f;
};

}  // namespace Tovek
