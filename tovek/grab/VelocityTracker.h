#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tovek/input/ControllerHand.h"

namespace Tovek {

/// Device: the controller's tracked velocity when it is not zero; PerFrame: position differences only.
enum class VelocityTrackingType { Device = 0, PerFrame = 1 };
ENGINE_ENUM_VALUES(VelocityTrackingType, 0, 1)

/// Samples the velocity and angular velocity of its object once per physics step and gives the
/// average of the last few samples. A grabber adds one to its hand; throws use the averages.
class VelocityTracker : public engine::Behaviour {
public:
    VelocityTrackingType trackingType = VelocityTrackingType::Device;
    /// Whose tracked velocity Device mode reads (None reads what the input layer gives for None).
    ControllerHand controllerHand = ControllerHand::None;
    /// Samples held and averaged; at 0 or below no sample is kept.
    float AverageVelocityCount = 3.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

    virtual void UpdateAngularVelocity();
    /// m/s, world space; zero before the first sample.
    virtual engine::Vector3 GetAveragedVelocity();
    /// rad/s, world space; zero before the first sample.
    virtual engine::Vector3 GetAveragedAngularVelocity();
    virtual void UpdateVelocities();
    /// Component-wise mean; zero for an empty list.
    virtual engine::Vector3 GetAveragedVector(const std::vector<engine::Vector3>& list);
    /// This step's velocity: the controller's (rotated into world space) in Device mode when it is
    /// not zero, else the position difference over the step.
    virtual engine::Vector3 GetVelocity();
    virtual engine::Vector3 GetAngularVelocity();
    virtual void UpdateVelocity();

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void RecordPose();
    void Append(std::vector<engine::Vector3>& samples, const engine::Vector3& sample) const;

    // Run-time state
    engine::Vector3 _velocity;
    engine::Vector3 _angularVelocity;
    engine::Vector3 _previousPosition;
    engine::Quaternion _previousRotation;
    std::vector<engine::Vector3> _previousVelocities;
    std::vector<engine::Vector3> _previousAngularVelocities;
    engine::Ref<engine::Transform> trackingSpace;
    // The pose is recorded at enable, so the first step after it has nothing sound to compare with.
    bool skipNextSample = true;
};

}  // namespace Tovek
