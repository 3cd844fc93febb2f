#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tovek {

/// The pose of one bone, in its parent's space.
struct FingerJoint {
    /// Object name of the bone the record was taken from; matches records to bones when counts differ.
    std::string TransformName;
    /// Metres.
    engine::Vector3 LocalPosition;
    engine::Quaternion LocalRotation;

    void VisitFields(engine::FieldVisitor& visitor);
};

/// The pose of a whole hand: the wrist and each finger from its base to its tip.
struct HandPoseDefinition {
    /// None when the hand had no wrist bone.
    std::optional<FingerJoint> WristJoint;
    std::vector<FingerJoint> ThumbJoints;
    std::vector<FingerJoint> IndexJoints;
    std::vector<FingerJoint> MiddleJoints;
    std::vector<FingerJoint> RingJoints;
    std::vector<FingerJoint> PinkyJoints;
    /// Bones that belong to no finger.
    std::vector<FingerJoint> OtherJoints;
};

/// A named hand-pose asset. Its identity for change detection is the asset's object name, not PoseName.
class HandPose : public engine::Object {
public:
    /// Display name.
    std::string PoseName;
    HandPoseDefinition Joints;

    /// Reads a pose file (JSON); null with one log line naming the file when it is unusable.
    static std::unique_ptr<engine::Object> Load(const std::filesystem::path& file);
};

}  // namespace Tovek
