/*
 * Moves the bones of a hand toward pose records, in smooth steps or at once. Update watches
 * CurrentPose, starts a timed single animation when a differently named pose appears, and steps it
 * through DoPoseUpdate, UpdateHandPose and UpdateJoints down to UpdateJoint, which writes the
 * bone. Other components can call the same update methods directly with their own amounts.
 * UpdateJoint notes in _lastAnimTime when a bone was still short of its target, and Update uses
 * that to end the animation early. The snapshot methods go the other way and turn the current
 * bones into records.
 */
#include "tovek/hands/poser/HandPoser.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "tovek/hands/poser/EditorHandle.h"

namespace Tovek {

using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

// In metres, so a bone within 0.1 mm of its record counts as arrived.
constexpr float cSettledDistance = 0.0001f;
constexpr float cSettledDegrees = 0.01f;
// A single animation ends this long after the last frame in which a bone still moved.
constexpr float cSettleTime = 0.1f;
// Must equal the extension under which RegisterHandPoserTypes registers HandPose, or the names
// tested in CreateUniquePose would not be those of loadable poses.
constexpr const char* cPoseFileExtension = ".handpose.json";

}  // namespace

// Passes on the settings and bone references; the animation flag, the clocks and previousPose are
// left out as run-time state.
void HandPoser::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("ShowGizmos", ShowGizmos);
    visitor.Field("ResourcePath", ResourcePath);
    visitor.Field("PoseName", PoseName);
    visitor.Field("CurrentPose", CurrentPose);
    visitor.Field("AnimationSpeed", AnimationSpeed);
    visitor.Field("UpdateJointRotations", UpdateJointRotations);
    visitor.Field("UpdateJointPositions", UpdateJointPositions);
    visitor.Field("UpdateWristPosition", UpdateWristPosition);
    visitor.Field("WristJoint", WristJoint);
    visitor.Field("ThumbJoints", ThumbJoints);
    visitor.Field("IndexJoints", IndexJoints);
    visitor.Field("MiddleJoints", MiddleJoints);
    visitor.Field("RingJoints", RingJoints);
    visitor.Field("PinkyJoints", PinkyJoints);
    visitor.Field("OtherJoints", OtherJoints);
    visitor.Field("ContinuousUpdate", ContinuousUpdate);
    visitor.Field("maxEditorAnimationTime", maxEditorAnimationTime);
}

void HandPoser::Start() {
    OnPoseChanged();
}

void HandPoser::Update() {
    CheckForPoseChange();
    if (ContinuousUpdate) {
        DoPoseUpdate();
        return;
    }
    if (doSingleAnimation) {
        // The step comes before the time test because it refreshes _lastAnimTime. Starting an
        // animation does not, so testing first could end a new animation on an old time before any
        // bone moved.
        DoPoseUpdate();
        if (Time::time() - _lastAnimTime >= cSettleTime) {
            doSingleAnimation = false;
        }
    }
}

void HandPoser::CheckForPoseChange() {
    HandPose* current = CurrentPose.Get();
    if (current == nullptr) {
        return;
    }
    HandPose* previous = previousPose.Get();
    // Poses are compared by object name, so swapping in another pose with the same name starts no
    // new animation.
    if (previous == nullptr || previous->name() != current->name()) {
        OnPoseChanged();
        previousPose = CurrentPose;
    }
}

void HandPoser::OnPoseChanged() {
    // The clock restarts too, so a pose that arrives during an animation gets the full
    // maxEditorAnimationTime.
    editorAnimationTime = 0.0f;
    doSingleAnimation = true;
}

// Leaves previousPose alone, so CheckForPoseChange does not restart the stopped animation for the
// same pose on the next frame.
void HandPoser::ResetAnimationState() {
    editorAnimationTime = 0.0f;
    doSingleAnimation = false;
}

void HandPoser::DoPoseUpdate() {
    if (HandPose* pose = CurrentPose.Get()) {
        UpdateHandPose(pose->Joints, true);
    }
    // Upper limit for a hand that never settles. With ContinuousUpdate the settle test in Update
    // is not reached, so there this clock clears the flag, while the pose goes on being applied.
    if (doSingleAnimation) {
        editorAnimationTime += Time::deltaTime();
        if (editorAnimationTime >= maxEditorAnimationTime) {
            editorAnimationTime = 0.0f;
            doSingleAnimation = false;
        }
    }
}

void HandPoser::UpdateHandPose(const HandPose* handPose, bool lerp) {
    if (handPose == nullptr) {
        return;
    }
    UpdateHandPose(handPose->Joints, lerp);
}

void HandPoser::UpdateHandPose(const HandPoseDefinition& pose, bool lerp) {
    // A pose without a wrist record passes null, which leaves the wrist bone where it is.
    UpdateJoint(pose.WristJoint ? &*pose.WristJoint : nullptr, WristJoint.Get(), lerp, UpdateWristPosition,
                UpdateJointRotations);
    UpdateJoints(pose.ThumbJoints, ThumbJoints, lerp);
    UpdateJoints(pose.IndexJoints, IndexJoints, lerp);
    UpdateJoints(pose.MiddleJoints, MiddleJoints, lerp);
    UpdateJoints(pose.RingJoints, RingJoints, lerp);
    UpdateJoints(pose.PinkyJoints, PinkyJoints, lerp);
    UpdateJoints(pose.OtherJoints, OtherJoints, lerp);
}

void HandPoser::UpdateJoint(const FingerJoint* fromJoint, Transform* toTransform, bool doLerp,
                            bool updatePosition, bool updateRotation) {
    // Example: a 0.02 s frame at speed 15 gives 0.3, so a bone 10 mm away is 7 mm away after one
    // step and 4.9 mm after two.
    const float amount = doLerp ? Time::deltaTime() * AnimationSpeed : 1.0f;
    UpdateJoint(fromJoint, toTransform, amount, updatePosition, updateRotation);
}

void HandPoser::UpdateJoint(const FingerJoint* fromJoint, Transform* toTransform, float lerpAmount,
                            bool updatePosition, bool /*updateRotation*/) {
    if (fromJoint == nullptr || toTransform == nullptr) {
        return;
    }
    // Exactly 1 is the at-once form: positions follow UpdateJointPositions, not the caller's flag.
    if (lerpAmount == 1.0f) {
        if (UpdateJointPositions) {
            toTransform->SetLocalPosition(fromJoint->LocalPosition);
        }
        if (UpdateJointRotations) {
            toTransform->SetLocalRotation(fromJoint->LocalRotation);
        }
        return;
    }
    // A fractional step never quite reaches its target, so a bone that comes close enough is set
    // exactly on it below. From 1 mm away at 0.3 per step, six steps leave about 0.12 mm and the
    // seventh about 0.08 mm, which is under the limit. Position and rotation must both be close,
    // or neither is snapped.
    bool settled = true;
    if (updatePosition) {
        const Vector3 position =
            Vector3::Lerp(toTransform->localPosition(), fromJoint->LocalPosition, lerpAmount);
        toTransform->SetLocalPosition(position);
        if (Vector3::Distance(position, fromJoint->LocalPosition) > cSettledDistance) {
            // Partial amounts from HandPoseBlender pass here as well, so a half-closed finger also
            // refreshes this time.
            _lastAnimTime = Time::time();
            settled = false;
        }
    }
    if (UpdateJointRotations) {
        const Quaternion rotation =
            Quaternion::Lerp(toTransform->localRotation(), fromJoint->LocalRotation, lerpAmount);
        toTransform->SetLocalRotation(rotation);
        if (Quaternion::Angle(rotation, fromJoint->LocalRotation) > cSettledDegrees) {
            _lastAnimTime = Time::time();
            return;
        }
    }
    if (settled) {
        if (updatePosition) {
            toTransform->SetLocalPosition(fromJoint->LocalPosition);
        }
        if (UpdateJointRotations) {
            toTransform->SetLocalRotation(fromJoint->LocalRotation);
        }
    }
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const TransformList& toTransforms,
                             bool doLerp) {
    const float amount = doLerp ? Time::deltaTime() * AnimationSpeed : 1.0f;
    UpdateJoints(joints, toTransforms, amount);
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const TransformList& toTransforms,
                             float lerpAmount) {
    // A finger without records keeps its present pose.
    if (joints.empty()) {
        return;
    }
    // Equal lengths match by index; different lengths only where the names at an index agree.
    const size_t records = joints.size();
    const size_t bones = toTransforms.size();
    for (size_t i = 0; i < records; ++i) {
        if (i >= toTransforms.size()) {
            continue;
        }
        Transform* bone = toTransforms[i].Get();
        if (bone == nullptr) {
            continue;
        }
        // There is no search for the name at other indices: records A, B, C against bones A, X, B,
        // C move only A. This keeps a pose made for another skeleton from bending the wrong bones.
        if (records != bones && joints[i].TransformName != bone->name()) {
            continue;
        }
        UpdateJoint(&joints[i], bone, lerpAmount, UpdateJointPositions, UpdateJointRotations);
    }
}

std::optional<FingerJoint> HandPoser::GetJointFromTransform(const Transform* jointTransform) const {
    if (jointTransform == nullptr) {
        return std::nullopt;
    }
    return FingerJoint{jointTransform->name(), jointTransform->localPosition(),
                       jointTransform->localRotation()};
}

// Missing bones are dropped rather than kept as gaps, so the result can be shorter than the input.
// UpdateJoints then sees unequal lengths and matches by name at each index.
std::vector<FingerJoint> HandPoser::GetJointsFromTransforms(const TransformList& jointTransforms) const {
    std::vector<FingerJoint> joints;
    joints.reserve(jointTransforms.size());
    for (const auto& bone : jointTransforms) {
        if (std::optional<FingerJoint> joint = GetJointFromTransform(bone.Get())) {
            joints.push_back(std::move(*joint));
        }
    }
    return joints;
}

namespace {

// Assigns into existing records, so a steady hand reuses every list and name buffer.
void SnapshotJoint(const Transform& bone, FingerJoint& joint) {
    joint.TransformName = bone.name();
    joint.LocalPosition = bone.localPosition();
    joint.LocalRotation = bone.localRotation();
}

void SnapshotInto(const HandPoser::TransformList& bones, std::vector<FingerJoint>& into) {
    size_t count = 0;
    for (const auto& ref : bones) {
        if (const Transform* bone = ref.Get()) {
            if (count == into.size()) {
                into.emplace_back();
            }
            SnapshotJoint(*bone, into[count++]);
        }
    }
    // Cuts off records left from an earlier, longer snapshot: four old records and three present
    // bones leave three.
    into.resize(count);
}

}  // namespace

void HandPoser::GetHandPoseDefinition(HandPoseDefinition& into) const {
    if (const Transform* wrist = WristJoint.Get()) {
        if (!into.WristJoint) {
            into.WristJoint.emplace();
        }
        SnapshotJoint(*wrist, *into.WristJoint);
    } else {
        // Clears a wrist left in a reused definition, which would otherwise pass for a current
        // one.
        into.WristJoint.reset();
    }
    SnapshotInto(ThumbJoints, into.ThumbJoints);
    SnapshotInto(IndexJoints, into.IndexJoints);
    SnapshotInto(MiddleJoints, into.MiddleJoints);
    SnapshotInto(RingJoints, into.RingJoints);
    SnapshotInto(PinkyJoints, into.PinkyJoints);
    SnapshotInto(OtherJoints, into.OtherJoints);
}

HandPoseDefinition HandPoser::GetHandPoseDefinition() const {
    HandPoseDefinition definition;
    GetHandPoseDefinition(definition);
    return definition;
}

// Counts list entries whether or not their bone still exists, so the total can exceed the number
// of records in a snapshot.
int HandPoser::GetTotalJointsCount() const {
    const size_t lists = ThumbJoints.size() + IndexJoints.size() + MiddleJoints.size() + RingJoints.size() +
                         PinkyJoints.size() + OtherJoints.size();
    return static_cast<int>(lists) + (WristJoint ? 1 : 0);
}

Transform* HandPoser::GetTip(const TransformList& transforms) {
    // Also null when the last entry refers to no bone; an earlier bone is not used in its place.
    return transforms.empty() ? nullptr : transforms.back().Get();
}

Vector3 HandPoser::GetFingerTipPositionWithOffset(const TransformList& jointTransforms, float tipRadius) {
    const Transform* last = GetTip(jointTransforms);
    if (last == nullptr) {
        // The world origin stands for a missing tip, so a caller that must tell the two apart has
        // to check GetTip first.
        return Vector3::zero;
    }
    const Vector3 tip = last->position();
    if (jointTransforms.size() == 1) {
        return tip;
    }
    const Transform* before = jointTransforms[jointTransforms.size() - 2].Get();
    if (before == nullptr) {
        return tip;
    }
    // The sphere's centre lies one radius back from the tip toward the previous bone. With the tip
    // at x = 0.10, the previous bone at 0.07 and a radius of 0.01, the result is x = 0.09.
    const Vector3 towardBase = before->position() - tip;
    // Two bones at the same spot give no direction; the zero vector avoids a division by zero and
    // makes the result the tip itself.
    const Vector3 direction =
        towardBase.magnitude() > 1e-5f ? towardBase / towardBase.magnitude() : Vector3::zero;
    return tip + direction * tipRadius;
}

void HandPoser::SavePoseAsScriptablObject(const std::string& /*poseName*/) {
    engine::Debug::Log(
        "Hand pose assets can only be saved from within the authoring editor. Consider saving the pose in "
        "another format, such as JSON.",
        this);
}

void HandPoser::CreateUniquePose(const std::string& poseName) {
    const std::string base = poseName.empty() ? "Pose" : poseName;
    std::string name = base;
    // With base "Pose" the names tried are "Pose", "Pose 0", "Pose 1" and so on until one is free.
    // ResourcePath is joined as plain text, so it must end with a separator.
    for (int i = 0; std::filesystem::exists(ResourcePath + name + cPoseFileExtension); ++i) {
        name = base + " " + std::to_string(i);
    }
    SavePoseAsScriptablObject(name);
}

HandPose* HandPoser::GetHandPoseScriptableObject() {
    return nullptr;
}

void HandPoser::ResetEditorHandles() {
    for (EditorHandle* handle : gameObject()->GetComponentsInChildren<EditorHandle>(true)) {
        // A handle on the hand's own object is kept.
        if (handle->gameObject() != gameObject()) {
            engine::DestroyImmediate(handle);
        }
    }
}

}  // namespace Tovek
