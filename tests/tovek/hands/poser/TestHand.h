/*
 * Builds a five-finger hand, wires its bones into a HandPoser and makes matching open and closed
 * poses for tests to apply. The constructor does this in one pass, so each bone and its two pose
 * records share name, position and list index. The struct owns the poses but only points to the
 * root object, so it has to live as long as components on the hand use those poses.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "tovek/hands/poser/HandPose.h"
#include "tovek/hands/poser/HandPoser.h"

namespace Tovek::testing {

/// A hand model of five straight fingers, three 3 cm bones each along +Z, 2 cm apart in X (thumb
/// at -4 cm), on a wrist at the root; with an open pose (straight) and a closed one (every bone
/// turned 80 degrees about X, which bends the finger down).
struct TestHand {
    static constexpr float cBone = 0.03f;
    static constexpr float cClosedDegrees = 80.0f;
    static constexpr std::array<const char*, 5> cFingers{"Thumb", "Index", "Middle", "Ring", "Pinky"};

    engine::GameObject* root = nullptr;
    HandPoser* poser = nullptr;
    std::unique_ptr<HandPose> open;
    std::unique_ptr<HandPose> closed;

    // Finger 0 gives -0.04, finger 2 gives 0 and finger 4 gives 0.04.
    static float FingerX(size_t finger) { return -0.04f + 0.02f * static_cast<float>(finger); }

    // The method is const but the list can be changed, since const covers the poser pointer and
    // not what it points to; the constructor appends bones this way. The index must be 0 to 4, in
    // the order of cFingers.
    HandPoser::TransformList& Finger(size_t finger) const {
        HandPoser::TransformList* lists[] = {&poser->ThumbJoints, &poser->IndexJoints, &poser->MiddleJoints,
                                             &poser->RingJoints, &poser->PinkyJoints};
        return *lists[finger];
    }

    // Returns a pointer to member, so one finger index picks the same list in either pose:
    // open->Joints.*PoseList(1) is its IndexJoints. The order has to match that of Finger().
    static std::vector<FingerJoint> HandPoseDefinition::*PoseList(size_t finger) {
        static constexpr std::vector<FingerJoint> HandPoseDefinition::*lists[] = {
            &HandPoseDefinition::ThumbJoints, &HandPoseDefinition::IndexJoints,
            &HandPoseDefinition::MiddleJoints, &HandPoseDefinition::RingJoints,
            &HandPoseDefinition::PinkyJoints};
        return lists[finger];
    }

    explicit TestHand(const std::string& name, const engine::Vector3& position = {}) {
        root = engine::GameObject::Create(name);
        root->transform()->SetPosition(position);
        poser = root->AddComponent<HandPoser>();
        engine::Transform* wrist = engine::GameObject::Create("Wrist")->transform();
        wrist->SetParent(root->transform(), false);
        poser->WristJoint = wrist;
        open = std::make_unique<HandPose>();
        open->SetName("Open");
        closed = std::make_unique<HandPose>();
        closed->SetName("Closed");
        open->Joints.WristJoint = FingerJoint{"Wrist", {}, engine::Quaternion::identity};
        closed->Joints.WristJoint = open->Joints.WristJoint;
        const engine::Quaternion bent = engine::Quaternion::Euler(cClosedDegrees, 0, 0);
        for (size_t finger = 0; finger < cFingers.size(); ++finger) {
            engine::Transform* parent = wrist;
            for (int bone = 1; bone <= 3; ++bone) {
                const std::string boneName = cFingers[finger] + std::to_string(bone);
                engine::Transform* t = engine::GameObject::Create(boneName)->transform();
                t->SetParent(parent, false);
                // Only the first bone is offset from the wrist; the others continue from their
                // parent. A straight index tip bone is therefore at x -0.02 and z 0.08 + 0.03 +
                // 0.03 = 0.14.
                const engine::Vector3 local =
                    bone == 1 ? engine::Vector3(FingerX(finger), 0, 0.08f) : engine::Vector3(0, 0, cBone);
                t->SetLocalPosition(local);
                // Bones are added from base to tip, so index 2 is the tip. The poses grow in step,
                // and equal lengths let the poser match by index.
                Finger(finger).emplace_back(t);
                (open->Joints.*PoseList(finger)).push_back({boneName, local, engine::Quaternion::identity});
                (closed->Joints.*PoseList(finger)).push_back({boneName, local, bent});
                parent = t;
            }
        }
    }

    /// The local angle of one bone away from straight, in degrees.
    float BoneDegrees(size_t finger, size_t bone) const {
        // Turns do not add up along the finger: in the closed pose each bone reads 80, not 80, 160
        // and 240.
        return engine::Quaternion::Angle(Finger(finger)[bone]->localRotation(), engine::Quaternion::identity);
    }
};

}  // namespace Tovek::testing
