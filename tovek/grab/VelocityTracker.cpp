/*
 * Measures how the object moved and turned between physics steps and keeps two short lists of the
 * results for averaging. FixedUpdate compares the present pose with the one RecordPose stored
 * last, adds a sample to each list, then records the pose again for the next step. In Device mode
 * the linear sample can come from the controller instead; the angular one is measured from the
 * rotation in both modes.
 */
#include "tovek/grab/VelocityTracker.h"

#include <cmath>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tovek/input/InputBridge.h"

namespace Tovek {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr size_t cReservedSamples = 16;
}

void VelocityTracker::VisitFields(engine::FieldVisitor& visitor) {
    Behaviour::VisitFields(visitor);
    visitor.Field("trackingType", trackingType);
    visitor.Field("controllerHand", controllerHand);
    visitor.Field("AverageVelocityCount", AverageVelocityCount);
}

void VelocityTracker::OnEnable() {
    _previousVelocities.reserve(cReservedSamples);
    _previousAngularVelocities.reserve(cReservedSamples);
    RecordPose();
    skipNextSample = true;
}

void VelocityTracker::Start() {
    if (engine::GameObject* space = engine::GameObject::Find("TrackingSpace")) {
        trackingSpace = space->transform();
    }
    RecordPose();
}

void VelocityTracker::FixedUpdate() {
    if (skipNextSample) {
        skipNextSample = false;
    } else {
        UpdateVelocities();
    }
    RecordPose();
}

void VelocityTracker::RecordPose() {
    _previousPosition = transform()->position();
    _previousRotation = transform()->rotation();
}

void VelocityTracker::UpdateVelocities() {
    UpdateVelocity();
    UpdateAngularVelocity();
}

void VelocityTracker::UpdateVelocity() {
    const float step = engine::Time::fixedDeltaTime();
    _velocity = step > 0.0f ? (transform()->position() - _previousPosition) / step : Vector3::zero;
    // GetVelocity() is stored rather than _velocity, so in Device mode the list holds controller
    // readings where there are any. _velocity has to be set first because it is the fallback.
    Append(_previousVelocities, GetVelocity());
}

void VelocityTracker::UpdateAngularVelocity() {
    const float step = engine::Time::fixedDeltaTime();
    // The inverse on the right gives the turn about a world-space axis; the other order would give
    // an axis in the object's own space.
    Quaternion delta = transform()->rotation() * Quaternion::Inverse(_previousRotation);
    // Shortest arc: the same turn written with w < 0 would read as nearly a full turn.
    if (delta.w < 0.0f) {
        delta = Quaternion(-delta.x, -delta.y, -delta.z, -delta.w);
    }
    float degrees = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(degrees, axis);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // A turn of 1.8 degrees in a step of 0.02 s is about 0.0314 rad, which gives 1.57 rad/s along
    // the axis.
    _angularVelocity = step > 0.0f && std::isfinite(radians) ? axis * (radians / step) : Vector3::zero;
    Append(_previousAngularVelocities, GetAngularVelocity());
}

void VelocityTracker::Append(std::vector<Vector3>& samples, const Vector3& sample) const {
    samples.push_back(sample);
    // With a count of 3, the fourth sample brings the size to 4 and the oldest one is dropped,
    // leaving the latest 3.
    if (static_cast<float>(samples.size()) > AverageVelocityCount) {
        samples.erase(samples.begin());
    }
    // A count lowered at run time: one more goes each step, so the list shortens gradually
    // instead of keeping its old length for good.
    if (static_cast<float>(samples.size()) > AverageVelocityCount) {
        samples.erase(samples.begin());
    }
}

Vector3 VelocityTracker::GetVelocity() {
    if (trackingType == VelocityTrackingType::Device) {
        if (InputBridge* input = InputBridge::Instance()) {
            const Vector3 device = input->GetControllerVelocity(controllerHand);
            if (device != Vector3::zero && device.IsFinite()) {
                const engine::Transform* space = trackingSpace.Get();
                // A velocity is a direction with a length, so it takes the tracking space's
                // rotation but not its position.
                return space != nullptr ? space->rotation() * device : device;
            }
        }
    }
    return _velocity;
}

Vector3 VelocityTracker::GetAngularVelocity() {
    return _angularVelocity;
}

Vector3 VelocityTracker::GetAveragedVector(const std::vector<Vector3>& list) {
    if (list.empty()) {
        return Vector3::zero;
    }
    Vector3 sum;
    for (const Vector3& sample : list) {
        sum = sum + sample;
    }
    // Dividing by the samples held, not by AverageVelocityCount, keeps the first averages from
    // being too low while the list fills.
    return sum / static_cast<float>(list.size());
}

Vector3 VelocityTracker::GetAveragedVelocity() {
    return GetAveragedVector(_previousVelocities);
}

Vector3 VelocityTracker::GetAveragedAngularVelocity() {
    return GetAveragedVector(_previousAngularVelocities);
}

}  // namespace Tovek
