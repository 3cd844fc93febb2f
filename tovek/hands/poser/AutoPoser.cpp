/*
 * Fits a hand's fingers around nearby colliders by simulating the closing movement on the real
 * bones within one call. GetAutoPose saves the current pose, opens the hand, closes each finger in
 * small passes until its tip touches, records the outcome and puts the saved pose back.
 * UpdateAutoPose and Update then hand a pose to the poser for display. The hit flags outlive the
 * fit, and Update reads them on the next frame to choose between the idle pose and a fitted one.
 * The bones, flags and buffers are shared working state, so one fit must finish before another
 * begins.
 */
#include "tovek/hands/poser/AutoPoser.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/xr/Application.h"

namespace Tovek {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Two rotations are at most 180 degrees apart, so at one degree per pass this limit leaves enough
// passes for a bone to reach its target.
constexpr int cMaxPasses = 300;
// Per bone and pass: the rotation step (degrees) and the position step (metres, in practice all the way).
constexpr float cDegreesPerPass = 1.0f;
constexpr float cMetresPerPass = 1.0f;
constexpr float cOneShotSeconds = 0.2f;

// Exact equality: the host's operator== allows a tolerance.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Writes one record's position and rotation onto a bone, whatever the poser's write settings.
void WriteJoint(const FingerJoint& joint, Transform& bone) {
    bone.SetLocalPosition(joint.LocalPosition);
    bone.SetLocalRotation(joint.LocalRotation);
}

// Matches records to bones as the poser does: equal lengths by index, others where names agree.
void WriteJoints(const std::vector<FingerJoint>& joints, const HandPoser::TransformList& bones) {
    // The name test does not search. With 3 records and 4 bones, record 1 is compared with bone 1
    // alone and is dropped if the names differ.
    const bool byIndex = joints.size() == bones.size();
    for (size_t i = 0; i < joints.size() && i < bones.size(); ++i) {
        Transform* bone = bones[i].Get();
        if (bone != nullptr && (byIndex || joints[i].TransformName == bone->name())) {
            WriteJoint(joints[i], *bone);
        }
    }
}

}  // namespace

void AutoPoser::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("OpenHandPose", OpenHandPose);
    visitor.Field("ClosedHandPose", ClosedHandPose);
    visitor.Field("FingerTipRadius", FingerTipRadius);
    visitor.Field("ThumbCollider", ThumbCollider);
    visitor.Field("IndexFingerCollider", IndexFingerCollider);
    visitor.Field("MiddleFingerCollider", MiddleFingerCollider);
    visitor.Field("RingFingerCollider", RingFingerCollider);
    visitor.Field("PinkyFingerCollider", PinkyFingerCollider);
    visitor.Field("UpdateContinuously", UpdateContinuously);
    visitor.Field("IdleHandPose", IdleHandPose);
    visitor.Field("CollisionLayerMask", CollisionLayerMask);
    visitor.Field("ShowGizmos", ShowGizmos);
    visitor.Field("GizmoType", GizmoType);
    visitor.Field("GizmoColor", GizmoColor);
    visitor.Field("InspectedPose", InspectedPose);
}

void AutoPoser::OnEnable() {
    // The authoring editor starts an unconfigured poser on its stock poses; a build leaves it alone.
    if (engine::Application::isEditor() && !OpenHandPose && !ClosedHandPose) {
        OpenHandPose = engine::Resources::Load<HandPose>("Default");
        ClosedHandPose = engine::Resources::Load<HandPose>("Fist");
    }
}

void AutoPoser::Start() {
    // A poser that was assigned beforehand is kept.
    if (!InspectedPose) {
        InspectedPose = GetComponent<HandPoser>();
    }
}

void AutoPoser::Update() {
    if (!UpdateContinuously) {
        return;
    }
    // The last fit's hit flags choose the branch: idle until something is touched.
    if (!CollisionDetected() && IdleHandPose && InspectedPose) {
        // The fit runs even though the idle pose is what gets shown, because it refreshes the hit
        // flags tested above. Without it, a hand that once touched nothing would stay idle for
        // good.
        const HandPoseDefinition* fitted = GetAutoPose();
        hasCollisionPose = fitted != nullptr;
        if (fitted != nullptr) {
            collisionPose = *fitted;
        }
        InspectedPose->UpdateHandPose(IdleHandPose.Get(), true);
        return;
    }
    // Reached after a touch, or when there is no idle pose to fall back on.
    UpdateAutoPose(true);
}

void AutoPoser::UpdateAutoPose(bool lerp) {
    const HandPoseDefinition* fitted = GetAutoPose();
    hasCollisionPose = fitted != nullptr;
    if (fitted == nullptr) {
        return;
    }
    // Copied because the fit returns a pointer to tempPose, which the next fit overwrites.
    // InspectedPose needs no test here: GetAutoPose returns null when it is unset.
    collisionPose = *fitted;
    InspectedPose->UpdateHandPose(collisionPose, lerp);
}

void AutoPoser::UpdateAutoPoseOnce() {
    // A routine still waiting would clear UpdateContinuously too early. With calls at 0 s and 0.1
    // s, fitting lasts until about 0.3 s instead of stopping at 0.2 s.
    StopAutoPoseOnce();
    autoPoseOnce = StartCoroutine(AutoPoseOnceRoutine());
}

void AutoPoser::StopAutoPoseOnce() {
    if (autoPoseOnce.IsRunning()) {
        StopCoroutine(autoPoseOnce);
    }
    autoPoseOnce = {};
}

// Does no fitting itself; it holds the flag up while Update does the work on each frame.
engine::Routine AutoPoser::AutoPoseOnceRoutine() {
    UpdateContinuously = true;
    co_await engine::WaitForSeconds{cOneShotSeconds};
    UpdateContinuously = false;
}

const HandPoseDefinition* AutoPoser::GetAutoPose() {
    HandPoser* poser = InspectedPose.Get();
    if (poser == nullptr || !OpenHandPose || !ClosedHandPose) {
        return nullptr;
    }
    // Must come before the open pose is applied, since this is the state that Restore brings back.
    poser->GetHandPoseDefinition(currentPose);
    // Applied without smoothing, because the passes start from wherever the bones are at this
    // moment.
    poser->UpdateHandPose(OpenHandPose.Get(), false);
    _count = 0;
    _thumbHit = _indexHit = _middleHit = _ringHit = _pinkyHit = false;
    settled.fill(false);
    while (true) {
        // The short circuit freezes a finger that has touched: Pass is no longer called for it, so
        // its bones stay put while the others go on closing.
        _thumbHit = _thumbHit || Pass(*poser, 0, &HandPoser::ThumbJoints, &AutoPoser::GetThumbHit);
        _indexHit = _indexHit || Pass(*poser, 1, &HandPoser::IndexJoints, &AutoPoser::GetIndexHit);
        _middleHit = _middleHit || Pass(*poser, 2, &HandPoser::MiddleJoints, &AutoPoser::GetMiddleHit);
        _ringHit = _ringHit || Pass(*poser, 3, &HandPoser::RingJoints, &AutoPoser::GetRingHit);
        _pinkyHit = _pinkyHit || Pass(*poser, 4, &HandPoser::PinkyJoints, &AutoPoser::GetPinkyHit);
        if (_thumbHit && _indexHit && _middleHit && _ringHit && _pinkyHit) {
            break;
        }
        // Counts only the passes after which some finger was still untouched: if all five have
        // touched by the third pass, the count is 2. Fingers that settle without touching do not
        // end the loop, but their remaining passes return at once.
        if (++_count >= cMaxPasses) {
            break;
        }
    }
    // The result has to be read before Restore moves the bones back.
    poser->GetHandPoseDefinition(tempPose);
    // Positions too: the passes move them whatever the poser's own write settings are.
    Restore(*poser, currentPose);
    return &tempPose;
}

// Runs one closing step through the given hit function and compares the finger's local positions
// and rotations before and after it.
bool AutoPoser::Pass(HandPoser& poser, size_t finger, BoneList bones, bool (AutoPoser::*hit)(HandPoser&)) {
    // A finger that a pass left exactly as it was has its tip where it was, so every later pass
    // would test the same miss again: it is done.
    if (settled[finger]) {
        return false;
    }
    const HandPoser::TransformList& fingerBones = poser.*bones;
    fingerState.clear();
    for (const auto& bone : fingerBones) {
        if (const Transform* t = bone.Get()) {
            fingerState.emplace_back(t->localPosition(), t->localRotation());
        }
    }
    const bool touched = (this->*hit)(poser);
    if (!touched) {
        // Unset bones are skipped here just as they were when the state was saved, so index i
        // stays on the same bone in both loops.
        size_t i = 0;
        bool unchanged = true;
        for (const auto& bone : fingerBones) {
            if (const Transform* t = bone.Get()) {
                unchanged = unchanged && Same(t->localPosition(), fingerState[i].first) &&
                            Same(t->localRotation(), fingerState[i].second);
                ++i;
            }
        }
        // Reaching the closed pose is not enough to settle, because that pass tested the tip from
        // before its last step. One more pass, with no movement, tests the final position.
        settled[finger] = unchanged;
    }
    return touched;
}

void AutoPoser::Restore(HandPoser& poser, const HandPoseDefinition& pose) {
    // The wrist is written only if the pose has a record for it and the poser has a bone.
    if (pose.WristJoint && poser.WristJoint) {
        WriteJoint(*pose.WristJoint, *poser.WristJoint);
    }
    WriteJoints(pose.ThumbJoints, poser.ThumbJoints);
    WriteJoints(pose.IndexJoints, poser.IndexJoints);
    WriteJoints(pose.MiddleJoints, poser.MiddleJoints);
    WriteJoints(pose.RingJoints, poser.RingJoints);
    WriteJoints(pose.PinkyJoints, poser.PinkyJoints);
    WriteJoints(pose.OtherJoints, poser.OtherJoints);
}

// Like the other four, this pairs a bone list of the poser with the matching list of the closed
// pose through member pointers, so that FingerHit serves every finger.
bool AutoPoser::GetThumbHit(HandPoser& poser) {
    return FingerHit(poser, &HandPoser::ThumbJoints, &HandPoseDefinition::ThumbJoints, ThumbCollider.Get());
}

bool AutoPoser::GetIndexHit(HandPoser& poser) {
    return FingerHit(poser, &HandPoser::IndexJoints, &HandPoseDefinition::IndexJoints,
                     IndexFingerCollider.Get());
}

bool AutoPoser::GetMiddleHit(HandPoser& poser) {
    return FingerHit(poser, &HandPoser::MiddleJoints, &HandPoseDefinition::MiddleJoints,
                     MiddleFingerCollider.Get());
}

bool AutoPoser::GetRingHit(HandPoser& poser) {
    return FingerHit(poser, &HandPoser::RingJoints, &HandPoseDefinition::RingJoints,
                     RingFingerCollider.Get());
}

bool AutoPoser::GetPinkyHit(HandPoser& poser) {
    return FingerHit(poser, &HandPoser::PinkyJoints, &HandPoseDefinition::PinkyJoints,
                     PinkyFingerCollider.Get());
}

bool AutoPoser::FingerHit(HandPoser& poser, BoneList bones, PoseList targets, const FingerTipCollider* tip) {
    const HandPose* closed = ClosedHandPose.Get();
    if (closed == nullptr) {
        return false;
    }
    const HandPoser::TransformList& fingerBones = poser.*bones;
    // The tip is sampled before the finger moves.
    if (tip != nullptr) {
        // The position is an argument, so it is evaluated before the call moves any bone. The
        // first pass therefore tests the open pose, and a finger that touches has already taken
        // one step beyond the tested position.
        return LoopThroughJoints(fingerBones, closed->Joints.*targets, tip->transform()->position(),
                                 tip->Radius);
    }
    return LoopThroughJoints(fingerBones, closed->Joints.*targets,
                             HandPoser::GetFingerTipPositionWithOffset(fingerBones, FingerTipRadius),
                             FingerTipRadius);
}

bool AutoPoser::LoopThroughJoints(const HandPoser::TransformList& fromJoints,
                                  const std::vector<FingerJoint>& toJoints, const Vector3& tipPosition,
                                  float tipRadius) {
    // With nothing to move or nothing to aim at there is no touch test either, and Pass settles
    // the finger after this one call.
    if (fromJoints.empty() || toJoints.empty()) {
        return false;
    }
    // Bones beyond the records stay as they are; the tip is still tested.
    for (size_t i = 0; i < fromJoints.size() && i < toJoints.size(); ++i) {
        Transform* bone = fromJoints[i].Get();
        if (bone == nullptr) {
            continue;
        }
        bone->SetLocalPosition(
            Vector3::MoveTowards(bone->localPosition(), toJoints[i].LocalPosition, cMetresPerPass));
        // A bone 30 degrees from its target needs about 30 passes, while one that is 5 degrees
        // away arrives after about 5 and then waits for the rest of the finger.
        bone->SetLocalRotation(
            Quaternion::RotateTowards(bone->localRotation(), toJoints[i].LocalRotation, cDegreesPerPass));
    }
    int count = 0;
    while (true) {
        count = engine::Physics::OverlapSphereNonAlloc(tipPosition, tipRadius, overlaps, CollisionLayerMask,
                                                       engine::QueryTriggerInteraction::Ignore);
        // A full buffer may have cut the results short, so only a count below its size is
        // accepted. 16 hits in 16 slots double it to 32 and repeat the query; the larger buffer is
        // kept for later calls.
        if (count < static_cast<int>(overlaps.size())) {
            break;
        }
        overlaps.resize(overlaps.size() * 2);
    }
    for (int i = 0; i < count; ++i) {
        if (IsValidCollision(overlaps[static_cast<size_t>(i)])) {
            return true;
        }
    }
    return false;
}

bool AutoPoser::IsValidCollision(const engine::Collider* col) const {
    if (col == nullptr || col->isTrigger) {
        return false;
    }
    // The hand's own colliders: on this object or below it.
    return !col->transform()->IsChildOf(*transform());
}

}  // namespace Tovek
